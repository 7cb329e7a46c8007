#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/PrimitiveSink.h"
#include "engine/render/SoftRaster.h"
#include "frontend/sdl/GlAtlas.h"
#include "frontend/sdl/GlFunctions.h"
#include "frontend/sdl/GlSpriteBatch.h"

struct SDL_Window;

namespace sv {

class SoftImage;

// The graphics card back end: draws what the draw list renderer hands it (the software
// renderer's quads and triangles, with the same texel coordinates and tints) through an
// OpenGL 3.3 context of the window. Images go into texture atlases the first time they are
// drawn; a frame is one vertex buffer and one draw call per run of one atlas page (see
// GlSpriteBatch), blended premultiplied, with bilinear filtering. Offscreen it draws into a
// texture of its own, to be read back. A frame that is the same as the last one (the same
// triangles, the same texels) is not drawn again and not shown: a scene at rest costs next
// to nothing.
//   gl.Begin(w, h, 0xff000000);
//   gl.AddQuad(...);   // back to front
//   gl.End();          // draws; then Present() or ReadPixels()
class GlBackend final : public PrimitiveSink {
public:
    // Makes the context on `window` (made with SDL_WINDOW_OPENGL) and everything the back end
    // draws with; null with `error` saying why when there is no OpenGL 3.3 to be had.
    // `offscreen`: draw into a texture of the window's size, not on the window; `vsync`: wait
    // for the display's refresh when presenting.
    static std::unique_ptr<GlBackend> Create(SDL_Window* window, bool offscreen, bool vsync,
                                             std::string& error);
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // Starts a frame of `width` x `height` pixels on the opaque `background` (0xAARRGGBB);
    // a frame begun and not ended is dropped.
    void Begin(int width, int height, uint32_t background);
    // Adds a parallelogram or a triangle, as PrimitiveSink says.
    void AddQuad(const SoftImage* image, Vec2 p0, Vec2 p1, Vec2 p3, Vec2 t0, Vec2 t1, Vec2 t3, uint32_t color,
                 const PixelBox& clip) override;
    void AddTriangle(const SoftImage* image, const SoftVertex& a, const SoftVertex& b, const SoftVertex& c,
                     const PixelBox& clip) override;
    // Draws the frame, unless it is the same as the last one drawn.
    void End();
    bool recording() const { return recording_; }
    // Shows the frame drawn (nothing offscreen); false when nothing new was drawn to show.
    // At most one frame shown is still being drawn: presenting waits for the one before.
    bool Present();
    // Waits until the card has drawn everything it was handed (for timing whole frames).
    void Finish();
    // Makes the next frame draw and show in full (the window was uncovered or resized).
    void Invalidate() { invalid_ = true; }
    // True when the last End drew nothing because the frame had not changed.
    bool skipped() const { return skipped_; }
    // The last frame drawn as 0xAARRGGBB, rows top first; false when there is none.
    bool ReadPixels(std::vector<uint32_t>& pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    // Draw calls of the last frame.
    int drawCalls() const { return drawCalls_; }
    // True when presenting waits for the display.
    bool vsync() const { return vsync_; }
    const GlAtlas& atlas() const { return atlas_; }
    // What the context says it is ("llvmpipe ...", the version).
    const std::string& description() const { return description_; }

    // Atlas pages kept before the atlas starts over (images of a past scene pile up there).
    static constexpr size_t kMaxPages = 8;

private:
    // The outline of what an image shows, in texels (no points: the whole image).
    struct Hull {
        int count = 0;
        Vec2 points[8];
    };
    GlBackend() = default;
    static Hull Outline(const SoftImage& image);
    bool Init(SDL_Window* window, bool offscreen, bool vsync, std::string& error);
    // The slot of `image`, uploaded now if it is new.
    const GlAtlas::Slot& Resolve(const SoftImage& image);
    // Makes textures for the pages the atlas opened since the last call.
    void MakePages();
    void Upload(const GlAtlas::Slot& slot, const SoftImage& image);
    void DropPages();
    // True when the frame recorded is the one drawn last.
    bool SameAsLast() const;
    void Draw();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlFunctions gl_;
    // Two sets of vertex buffers, frames taking turns: a frame fills the set the frame before
    // last drew from, which Present already waited for.
    static constexpr int kBufferSets = 2;
    GLuint program_ = 0, vao_[kBufferSets] = {}, vbo_[kBufferSets] = {}, ibo_[kBufferSets] = {};
    size_t vboBytes_[kBufferSets] = {}, iboBytes_[kBufferSets] = {};
    int set_ = 0;
    GLsync inFlight_ = nullptr;  // the last frame shown, until it is drawn
    GLint sizeUniform_ = -1;
    GLuint fbo_ = 0, fboTexture_ = 0;
    int fboW_ = 0, fboH_ = 0;
    bool offscreen_ = false, vsync_ = false;
    GlAtlas atlas_;
    GlSpriteBatch batch_;
    std::unordered_map<uint64_t, Hull> hulls_;  // by image serial
    std::vector<GLuint> pages_;                 // one texture per atlas page
    std::vector<uint32_t> staging_;             // an image with its gutter, for its upload
    int width_ = 0, height_ = 0;
    uint32_t background_ = 0;
    bool recording_ = false, drawn_ = false, skipped_ = false, invalid_ = true, uploaded_ = false;
    // The last frame drawn, to tell an unchanged one.
    std::vector<GlSpriteBatch::Vertex> lastVertices_;
    std::vector<uint32_t> lastIndices_;
    std::vector<GlSpriteBatch::Run> lastRuns_;
    int lastWidth_ = 0, lastHeight_ = 0;
    uint32_t lastBackground_ = 0;
    int drawCalls_ = 0;
    std::string description_;
};

}  // namespace sv
