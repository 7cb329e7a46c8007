#pragma once
#include <cstdint>

#include "engine/core/Vec2.h"

namespace sv {

class SoftImage;

// A rectangle of whole pixels, [x0, x1) x [y0, y1), origin top-left.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox Intersect(const PixelBox& o) const;
    bool Overlaps(const PixelBox& o) const { return !Intersect(o).empty(); }
    bool operator==(const PixelBox&) const = default;
};

// A corner of a triangle: target pixels, texel coordinates (texel units, rows from the top) and
// a straight-alpha 0xAARRGGBB colour that tints the image (or is the fill without one).
struct SoftVertex {
    Vec2 position{};
    Vec2 texel{};
    uint32_t color = 0xffffffffu;
};

// One convex piece ready to fill: up to four edges of its own and up to eight more around the
// part of its image that is not empty, and texel coordinates and colour as linear functions of
// the pixel centre.
struct SoftPrimitive {
    static constexpr int kMaxEdges = 12;
    const SoftImage* image = nullptr;  // null: a plain fill
    // Inside where ea*x + eb*y + ec >= 0 (see SoftRaster).
    double ea[kMaxEdges]{}, eb[kMaxEdges]{}, ec[kMaxEdges]{};
    int edges = 0;
    int ownEdges = 0;  // the first ones: the primitive's outline (the rest only leave out clear texels)
    double inv[kMaxEdges]{};  // 1 / ea of the edges around the content
    float u[3]{}, v[3]{};     // texel = (u0*x + u1*y + u2, v0*x + v1*y + v2)
    bool gradient = false;
    float planes[4][3]{};  // premultiplied a, r, g, b (0..255) like u and v, when a gradient
    uint32_t color = 0;    // premultiplied tint or fill when not a gradient
    bool aligned = false;  // texel (x + du, y + dv) exactly: a plain copy of whole texels
    int du = 0, dv = 0;
    PixelBox bounds;  // the pixels it may touch
    uint64_t hash = 0;
    // The edges around the content are still to be added (SoftRaster::ClipToContent), and
    // whether the texel points of all of it lie within the image.
    bool contentPending = false;
    bool texelsInside = false;
};

// The software renderer's fill: turns quads and triangles into primitives and fills them with
// bilinear sampling, premultiplied alpha and a copy for opaque texels. A pixel belongs to a
// primitive when its centre is inside; on an edge shared by two primitives it belongs to exactly
// one, so a quad split into triangles or a fan blends no seam. What a pixel gets depends on the
// pixel alone, never on the part of the target being drawn: any split of the frame gives one
// picture.
class SoftRaster {
public:
    // A parallelogram with corners p0, p1, p1 + p3 - p0, p3 (target pixels) showing the texels
    // t0, t1, t3 at p0, p1, p3; `color` straight 0xAARRGGBB. False (nothing to draw) when it is
    // degenerate, not finite, outside `clip` or its image is all clear. `clipToContent` false
    // keeps the pixels that sample only clear texels (the picture is the same; for tests).
    static bool Quad(const SoftImage* image, Vec2 p0, Vec2 p1, Vec2 p3, Vec2 t0, Vec2 t1, Vec2 t3,
                     uint32_t color, const PixelBox& clip, SoftPrimitive& out, bool clipToContent = true);
    // A triangle, its colour interpolated between its corners.
    static bool Triangle(const SoftImage* image, const SoftVertex& a, const SoftVertex& b,
                         const SoftVertex& c, const PixelBox& clip, SoftPrimitive& out,
                         bool clipToContent = true);
    // Fills the part of `p` inside `clip` into `target` (premultiplied, `stride` pixels a row).
    // `copyOpaque` false blends every texel, `vectorized` false takes no SIMD path (the result
    // is the same either way; for tests of those paths).
    static void Fill(const SoftPrimitive& p, uint32_t* target, int stride, const PixelBox& clip,
                     bool copyOpaque = true, bool vectorized = true);
    // Adds the edges that leave out the pixels of `p` that sample only clear texels, when Quad
    // or Triangle left them for later: they cost something to work out and only pay when `p`
    // is drawn. The picture is the same with or without them, and so is the hash.
    static void ClipToContent(SoftPrimitive& p);
    // True when filling `p` (opaque texels copied) sets every pixel of `box` without looking
    // at what was there: an upright image on whole pixels, opaque texels over all of it.
    static bool Covers(const SoftPrimitive& p, const PixelBox& box);
    // Fills `box` of `target` with one premultiplied colour.
    static void Clear(uint32_t* target, int stride, const PixelBox& box, uint32_t color);
    // src over dst, both premultiplied.
    static uint32_t Over(uint32_t src, uint32_t dst);
};

}  // namespace sv
