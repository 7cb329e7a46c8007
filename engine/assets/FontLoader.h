#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FontAsset.h"

namespace sv {

// Loads fonts by path: the file must be a TrueType or OpenType font (checked by its first
// bytes); the frontend opens it to draw text.
class FontLoader {
public:
    // The loader registered for AssetKind::Font.
    static std::shared_ptr<const Asset> Load(const std::string& path, const std::string& fullPath,
                                             std::vector<std::string>& problems);
};

}  // namespace sv
