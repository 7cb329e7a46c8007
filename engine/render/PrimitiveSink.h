#pragma once
#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/render/SoftRaster.h"

namespace sv {

class SoftImage;

// Where a frame's primitives go, back to front, between a back end's Begin and End: the
// software renderer's frame or the graphics card's back end, which draw them alike.
class PrimitiveSink {
public:
    // A parallelogram with corners p0, p1, p1 + p3 - p0, p3 (target pixels) showing the
    // texels t0, t1, t3 of `image` (null: a plain fill), tinted by the straight 0xAARRGGBB
    // `color`, cut to `clip`. Nothing is drawn for one that is degenerate, not finite or
    // outside the clip.
    virtual void AddQuad(const SoftImage* image, Vec2 p0, Vec2 p1, Vec2 p3, Vec2 t0, Vec2 t1, Vec2 t3,
                         uint32_t color, const PixelBox& clip) = 0;
    // A triangle, its tint interpolated between its corners, cut to `clip`.
    virtual void AddTriangle(const SoftImage* image, const SoftVertex& a, const SoftVertex& b,
                             const SoftVertex& c, const PixelBox& clip) = 0;

protected:
    ~PrimitiveSink() = default;
};

}  // namespace sv
