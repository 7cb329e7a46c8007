#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SpriteAsset.h"

namespace sv {

// Loads sprites: an SVG file whose root element gives the size, plus the optional metadata
// file beside it ("<name>.svg.json": pixelsPerUnit (default 100), pivot [x, y] as a
// fraction of the size (default centre), borders [left, bottom, right, top] in SVG pixels).
class SpriteLoader {
public:
    // The loader registered for AssetKind::Sprite.
    static std::shared_ptr<const Asset> Load(const std::string& path, const std::string& fullPath,
                                             std::vector<std::string>& problems);
    // Builds a sprite from SVG text and metadata text (empty: defaults), as Load does.
    // `metadataLabel` names the metadata file in messages.
    static std::shared_ptr<const SpriteAsset> FromText(const std::string& path, const std::string& svgPath,
                                                       std::string svgText, const std::string& metadataText,
                                                       const std::string& metadataLabel,
                                                       std::vector<std::string>& problems);
};

}  // namespace sv
