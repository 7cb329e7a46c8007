#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TextureAsset.h"

namespace sv {

// Loads textures by path: PNG (size from its header) or SVG (size from its root element).
class TextureLoader {
public:
    // The loader registered for AssetKind::Texture.
    static std::shared_ptr<const Asset> Load(const std::string& path, const std::string& fullPath,
                                             std::vector<std::string>& problems);
    // The pixel size in a PNG file's header; false with `problem` set when it has none.
    static bool PngSize(std::string_view bytes, Vec2& size, std::string& problem);
};

}  // namespace sv
