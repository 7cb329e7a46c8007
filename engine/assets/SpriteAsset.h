#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/ContentHash.h"
#include "engine/core/Vec2.h"

namespace sv {

// Nine-slice borders in SVG pixels, measured inward from each edge.
struct SpriteBorders {
    float left = 0.f, bottom = 0.f, right = 0.f, top = 0.f;
    bool any() const { return left > 0.f || bottom > 0.f || right > 0.f || top > 0.f; }
};

// A sprite: an SVG file plus its metadata. Rasterizing is the frontend's job; the runtime
// only needs the sprite's size in world units and its pivot.
class SpriteAsset : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Sprite;
    AssetKind kind() const override { return kKind; }

    SpriteAsset(std::string path, std::string svgPath, Vec2 pixelSize, float pixelsPerUnit, Vec2 pivot,
                SpriteBorders borders, std::string svgText)
        : Asset(std::move(path)),
          svgPath_(std::move(svgPath)),
          pixelSize_(pixelSize),
          pixelsPerUnit_(pixelsPerUnit),
          pivot_(pivot),
          borders_(borders),
          svgText_(std::move(svgText)),
          svgHash_(ContentHash(svgText_)) {}

    // The SVG file on disk (absolute or relative to the working directory).
    const std::string& svgPath() const { return svgPath_; }
    // The SVG's own width and height (or its viewBox size), in SVG pixels.
    Vec2 pixelSize() const { return pixelSize_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units: pixelSize / pixelsPerUnit.
    Vec2 worldSize() const { return pixelSize_ / pixelsPerUnit_; }
    // Pivot as a fraction of the size from the bottom-left corner ((0.5, 0.5) = centre).
    Vec2 pivot() const { return pivot_; }
    const SpriteBorders& borders() const { return borders_; }
    // The SVG document itself, for the frontend's rasterizer and its cache key.
    const std::string& svgText() const { return svgText_; }
    // ContentHash of the SVG document, worked out once: what a frontend keys its rasters by,
    // every frame, without reading the document again.
    uint64_t svgHash() const { return svgHash_; }

private:
    std::string svgPath_;
    Vec2 pixelSize_;
    float pixelsPerUnit_;
    Vec2 pivot_;
    SpriteBorders borders_;
    std::string svgText_;
    uint64_t svgHash_;
};

}  // namespace sv
