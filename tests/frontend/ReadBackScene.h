#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "frontend/sdl/RenderStack.h"
#include "frontend/sdl/SdlWindow.h"

namespace sv {

class ParticleSystem;

// Which back end draws a read-back scene.
enum class BackEnd { Software, Gpu };

// A scene drawn offscreen at 640 x 360 (36 pixels per world unit through an orthographic size
// of 5) and read back by pixels, by either back end.
class ReadBackScene {
public:
    static constexpr int kW = 640, kH = 360;
    struct Rgb {
        int r, g, b;
    };

    // Opens the window and the camera; false with `why` when the back end cannot be had here
    // (the graphics card: no OpenGL context).
    bool Open(BackEnd backEnd, std::string& why);
    // A sprite renderer on a new object at `at` (world units).
    SpriteRenderer& AddSprite(const char* name, Vec2 at, std::shared_ptr<const SpriteAsset> sprite,
                              const char* layer, int order, SceneObject* parent = nullptr);
    // Steps a frame, draws it and reads it back into pixels; false when it cannot be read.
    bool Render();
    Rgb At(int x, int y) const;
    // The pixel under a world point.
    Rgb AtWorld(float x, float y) const;

    // A plain rectangle of `w` x `h` in `fill`.
    static std::string SolidSvg(int w, int h, const char* fill);
    static std::shared_ptr<const SpriteAsset> Sprite(const std::string& name, int w, int h,
                                                     const std::string& svg, SpriteBorders borders = {});

    HeadlessWorld w;
    SdlWindow window;
    std::unique_ptr<RenderStack> stack;
    std::vector<uint32_t> pixels;
};

// The read-back fixtures: each builds its scene in `s` (before Render).
// Layers, a tint, a turned child of a stretched parent, a sheared bar, nine slices, a line, text.
void BuildLayersTintsSlicesLinesAndText(ReadBackScene& s);
// A filled bar, a radial dial, a PNG raw image of two texels (written to `pngPath`), a UI
// square under the GUI pass's red corner and a burst of particle dots (returned).
ParticleSystem& BuildFillsRawImagesParticlesAndGui(ReadBackScene& s, const std::string& pngPath);
// The same two-coloured image plain and mirrored.
void BuildFlips(ReadBackScene& s);
// A sprite 600 times its size, turned, and a mirrored one over it.
void BuildFarLargerThanTheScreen(ReadBackScene& s);
// Round, soft-edged sprites with clear corners, turned, mirrored and tinted, overlapping, over
// the middle of one 10,000 times its size.
void BuildRoundSprites(ReadBackScene& s);

}  // namespace sv
