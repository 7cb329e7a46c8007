#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/PrimitiveSink.h"
#include "engine/render/SoftRaster.h"

namespace sv {

class RenderWorkers;

// The software renderer's picture, frame after frame. A frame is recorded back to front
// (Begin, Add..., End); End compares it with the frame before and draws only where the two
// differ: a primitive that appeared, went or changed dirties its bounds, and the dirty part
// is cleared and drawn again from every primitive over it. A frame equal to the last draws
// nothing. The dirty part is drawn in horizontal strips on several threads; every pixel is
// computed from the frame alone, so the picture is the same for any number of threads.
//   frame.Begin(w, h, 0xff000000);
//   frame.AddQuad(...);              // back to front
//   frame.End();                     // frame.region(): what to show again
class SoftFrame final : public PrimitiveSink {
public:
    // `threads` in all, the caller included.
    explicit SoftFrame(int threads = 1);
    ~SoftFrame();
    SoftFrame(const SoftFrame&) = delete;
    SoftFrame& operator=(const SoftFrame&) = delete;

    // Starts recording a frame of `width` x `height` pixels on `background` (premultiplied
    // 0xAARRGGBB). A new size redraws everything.
    void Begin(int width, int height, uint32_t background);
    // Adds a parallelogram (see SoftRaster::Quad) or a triangle, as PrimitiveSink says.
    void AddQuad(const SoftImage* image, Vec2 p0, Vec2 p1, Vec2 p3, Vec2 t0, Vec2 t1, Vec2 t3, uint32_t color,
                 const PixelBox& clip) override;
    void AddTriangle(const SoftImage* image, const SoftVertex& a, const SoftVertex& b, const SoftVertex& c,
                     const PixelBox& clip) override;
    // Draws what changed since the last End. Images added must live until End returns.
    void End();
    // True between Begin and End.
    bool recording() const { return recording_; }

    // The bounds of what appeared, went or changed in the last End (pixels; may overlap).
    const std::vector<PixelBox>& changed() const { return changed_; }
    // The part the last End drew again: changed() on whole tiles, as disjoint rectangles.
    const std::vector<PixelBox>& region() const { return region_; }
    // Makes the next End draw the whole frame.
    void Invalidate() { invalid_ = true; }
    // Always draws the whole frame (true), for comparison with the region redraw.
    void SetFullRedraw(bool always) { fullRedraw_ = always; }
    // Blends opaque texels too (false); the picture is the same.
    void SetCopyOpaque(bool copy) { copyOpaque_ = copy; }
    // Takes no SIMD path (false); the picture is the same.
    void SetVectorized(bool simd) { vectorized_ = simd; }
    // Also fills the pixels that sample only clear texels (false); the picture is the same.
    void SetClipToContent(bool clip) { clipToContent_ = clip; }

    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied 0xAARRGGBB pixels, rows top first, width() a row.
    const uint32_t* pixels() const { return pixels_.data(); }
    // Primitives in the last frame.
    size_t primitiveCount() const { return current_.size(); }
    int threads() const;

    // Tile edge in pixels: the grain of the region.
    static constexpr int kTile = 16;

private:
    struct Item {
        PixelBox box;
        long cost = 0;  // about how long it takes to draw, in pixels filled
    };
    void Mark(const PixelBox& b);
    void Balance(int threads);
    void DrawItem(int i);

    std::unique_ptr<RenderWorkers> workers_;
    std::vector<SoftPrimitive> current_, previous_;
    std::vector<PixelBox> changed_, region_;
    std::vector<uint8_t> dirty_;  // a flag per tile
    std::vector<Item> items_;
    std::vector<uint32_t> pixels_;
    int width_ = 0, height_ = 0, tilesX_ = 0, tilesY_ = 0;
    uint32_t background_ = 0, lastBackground_ = 0;
    bool recording_ = false, invalid_ = true, fullRedraw_ = false, copyOpaque_ = true, vectorized_ = true;
    bool clipToContent_ = true;
};

}  // namespace sv
