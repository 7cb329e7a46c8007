#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/SoftRaster.h"

namespace sv {

// The graphics card back end's frame on the processor side: every triangle of the frame in
// one vertex array, back to front, and the runs it is drawn in. A run is a stretch of
// consecutive triangles on one atlas page with one clip rectangle; a triangle on another page
// starts a new run even when a later run is on the same page again, so the drawing order is
// kept exactly. Storage is kept from frame to frame: a steady frame allocates nothing.
//   batch.Clear();
//   batch.AddPolygon(page, corners, 4, clip);   // back to front
//   for (const GlSpriteBatch::Run& r : batch.runs()) ...   // one draw call each
class GlSpriteBatch {
public:
    // One corner: target pixels (origin top-left), page coordinates (0..1) and a
    // premultiplied tint, its bytes in the order r, g, b, a.
    struct Vertex {
        float x = 0.f, y = 0.f;
        float u = 0.f, v = 0.f;
        uint8_t rgba[4] = {255, 255, 255, 255};
    };
    struct Run {
        int page = 0;
        PixelBox clip;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    // Beyond this many pixels from the origin a polygon is cut to its clip rectangle here,
    // so that the card never sees coordinates its float steps cannot place.
    static constexpr float kFar = 32768.f;

    // Empties the frame, keeping the storage.
    void Clear();
    // Adds a convex polygon of 3 to 8 corners (in order around it) on atlas page `page`.
    // Nothing is added when a corner is not finite, when it has no area, or when it lies
    // outside `clip`; false then.
    bool AddPolygon(int page, const Vertex* corners, int count, const PixelBox& clip);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Run>& runs() const { return runs_; }
    // The page of the last run (0 before any): plain fills take their white block from it.
    int lastPage() const { return runs_.empty() ? 0 : runs_.back().page; }

    // A straight 0xAARRGGBB colour as a premultiplied corner tint.
    static void Premultiplied(uint32_t straight, uint8_t rgba[4]);

private:
    void Emit(int page, const Vertex* corners, int count, const PixelBox& clip);
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Run> runs_;
    std::vector<Vertex> cut_[2];  // scratch of the clipping of far polygons
};

}  // namespace sv
