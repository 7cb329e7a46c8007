#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Color.h"
#include "engine/render/DrawEntry.h"
#include "frontend/sdl/ExactSizeTextures.h"
#include "frontend/sdl/Letterbox.h"

namespace sv {

class Camera;
class DrawList;
class PrimitiveSink;
class SpriteAsset;
class SvgRasterCache;
class TextCache;
class TextureStore;

// Executes a frame's draw list, back to front, as textured quads and triangles: sprites
// (simple and nine-sliced, flipped, tinted), lines, particles, UI images (with their fills),
// raw images, texts and the GUI pass. Sprites are rasterized at the size they have on screen
// through the raster cache. Drawn by the software renderer's frame or the graphics card back
// end, which get the same quads and triangles.
class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, SvgRasterCache& rasters, TextureStore& textures,
                     TextCache& text);

    // Draws `list` into `viewport` (pixels of the render target): world entries through
    // `camera` (none: they are skipped), screen entries from the list's screen size.
    void Draw(const DrawList& list, const Camera* camera, PixelRect viewport);
    // Entries drawn by the last Draw.
    int drawnCount() const { return drawn_; }
    // Hands the primitives to `target` (the software renderer's frame or the graphics card's
    // back end); with none, nothing is drawn.
    void SetTarget(PrimitiveSink* target) { target_ = target; }

private:
    // Local units -> target pixels (y down) for an entry.
    Affine2 ToTarget(const DrawEntry& e) const;
    void DrawSprite(const DrawEntry& e, const Affine2& m, float localPerSvgPixel);
    void DrawRadial(const DrawEntry& e, const Affine2& m, SDL_Texture* tex);
    void DrawLine(const DrawList& list, const DrawEntry& e);
    void DrawParticles(const DrawList& list, const DrawEntry& e);
    void DrawText(const DrawList& list, const DrawEntry& e, const Affine2& m);
    void DrawTexture(const DrawEntry& e, const Affine2& m);
    // Adds a quad: local box corners through `m`, image part `uv` (fractions from the bottom-left).
    void Quad(const Affine2& m, const AxisBox& box, const AxisBox& uv, SDL_Color c);
    void Vertex(Vec2 p, Vec2 uv, SDL_Color c);
    // Draws `texture` (null: the plain colour) over a local box; `uv` may run backwards for a
    // mirrored image.
    void Textured(SDL_Texture* texture, const Affine2& m, const AxisBox& box, const AxisBox& uv, SDL_Color c);
    // Hands the triangles gathered so far to the back end.
    void Flush(SDL_Texture* texture);
    // The back end's quad for Textured.
    void SoftQuad(SDL_Texture* texture, const Affine2& m, const AxisBox& box, const AxisBox& uv, SDL_Color c);
    // The raster of `sprite` for a quad of `screenW` x `screenH` pixels.
    SDL_Texture* SpriteTexture(const SpriteAsset& sprite, float screenW, float screenH);

    SDL_Renderer* renderer_;
    SvgRasterCache& rasters_;
    TextureStore& textures_;
    TextCache& text_;
    ExactSizeTextures exact_;
    Affine2 world_{};   // world units -> target pixels
    Affine2 screen_{};  // screen pixels (origin bottom-left) -> target pixels
    bool hasCamera_ = false;
    PrimitiveSink* target_ = nullptr;
    PixelRect viewport_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawn_ = 0;
};

}  // namespace sv
