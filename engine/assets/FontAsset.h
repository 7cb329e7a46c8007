#pragma once
#include <string>

#include "engine/core/Asset.h"

namespace sv {

// A font file (TTF/OTF) by path; the frontend opens it to draw text.
class FontAsset : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Font;
    AssetKind kind() const override { return kKind; }
    FontAsset(std::string path, std::string filePath)
        : Asset(std::move(path)), filePath_(std::move(filePath)) {}
    const std::string& filePath() const { return filePath_; }

private:
    std::string filePath_;
};

}  // namespace sv
