#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Vec2.h"

namespace sv {

// An image file (PNG or SVG) by path with its pixel size, for raw images and the GUI pass.
class TextureAsset : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Texture;
    AssetKind kind() const override { return kKind; }
    TextureAsset(std::string path, std::string filePath, Vec2 pixelSize)
        : Asset(std::move(path)), filePath_(std::move(filePath)), pixelSize_(pixelSize) {}
    const std::string& filePath() const { return filePath_; }
    Vec2 pixelSize() const { return pixelSize_; }

private:
    std::string filePath_;
    Vec2 pixelSize_;
};

}  // namespace sv
