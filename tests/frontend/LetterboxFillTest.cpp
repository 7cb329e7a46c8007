// A window of another shape than the content shows the scene's backdrop colour in its bars.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "engine/render/Backdrop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/testing/HeadlessWorld.h"
#include "frontend/sdl/Letterbox.h"
#include "frontend/sdl/SdlBackend.h"

namespace sv {
namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Reads one pixel through a temporary ARGB8888 copy, so the shifts hold whatever format the image
// was loaded in. The pitch counts bytes, hence the division by 4 to step rows in pixels. The copy
// is freed here; the caller keeps ownership of the surface passed in. The coordinates must lie
// inside the image, as nothing checks them.
Rgb PixelOf(SDL_Surface* s, int x, int y) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    const uint32_t p = static_cast<const uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x];
    SDL_FreeSurface(argb);
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}

TEST(LetterboxFill, ATallWindowShowsTheBackdropAboveAndBelowThePicture) {
    struct Case {
        const char* what;
        bool backdrop;
        Rgb bars;
    } cases[] = {
        {"with the scene's backdrop", true, {204, 153, 102}},
        {"without one", false, {0, 0, 0}},
    };
    // Each case gets its own world and backend, so the backdrop of the first cannot reach the
    // second.
    for (const Case& c : cases) {
        HeadlessWorld w;
        SdlBackend backend;
        SdlBackendOptions options;
        options.width = 300;
        options.height = 1000;
        options.offscreen = true;
        options.mute = true;
        std::string error;
        ASSERT_TRUE(backend.Open(options, error)) << error;
        // (A window is at least 320 pixels wide.)
        const int windowW = backend.window().outputWidth(), windowH = backend.window().outputHeight();
        EXPECT_EQ(windowH, 1000) << c.what;
        int width = 0, height = 0;
        backend.ScreenSize(width, height);
        // The content keeps its shape and place: the game sees the 16:9 screen it saw before.
        const PixelRect content = Letterbox::Fit(windowW, windowH);
        EXPECT_EQ(width, windowW) << c.what;
        EXPECT_EQ(height, content.h) << c.what;
        // A window 320 wide gives a picture 320 * 9 / 16 = 180 high; the tolerance of 1 allows for
        // rounding to whole pixels.
        EXPECT_NEAR(static_cast<float>(height), static_cast<float>(windowW) * 9.f / 16.f, 1.f) << c.what;
        // The world is given the size of the picture, not of the window, so the bars lie outside
        // the screen it knows.
        w.SetScreenSize(width, height);
        SceneObject& camera = w.Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
        // Scaled by 255, these channels are the 204, 153 and 102 expected in the bars.
        if (c.backdrop) camera.AddComponent<Backdrop>().color = Color{0.8f, 0.6f, 0.4f, 1.f};
        w.Step();
        const std::string path = testing::TempDir() + "letterbox_fill.png";
        ASSERT_TRUE(backend.Screenshot(&w.engine().module<RenderModule>()->drawList(), path, error)) << error;
        SDL_Surface* shot = IMG_Load(path.c_str());
        ASSERT_NE(shot, nullptr) << IMG_GetError();
        EXPECT_EQ(shot->w, windowW);
        EXPECT_EQ(shot->h, windowH);
        // With a picture about 180 high in 1000 rows, samples 10 rows from the top and bottom
        // edges fall well inside the bars.
        EXPECT_EQ(PixelOf(shot, windowW / 2, 10), c.bars) << c.what;            // the bar above
        EXPECT_EQ(PixelOf(shot, windowW / 2, windowH - 10), c.bars) << c.what;  // the bar below
        SDL_FreeSurface(shot);
        // Both cases write to the same path, so the picture is removed before the next one.
        std::remove(path.c_str());
    }
}

}  // namespace
}  // namespace sv
