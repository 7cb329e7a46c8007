#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/ProgramState.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/testing/HeadlessWorld.h"
#include "frontend/sdl/RenderStack.h"
#include "frontend/sdl/SdlWindow.h"

namespace sv {
namespace {

constexpr int kW = 640, kH = 360;

// An offscreen window and what draws into it.
struct Picture {
    explicit Picture(bool whole) {
        WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.offscreen = true;
        o.renderThreads = whole ? 1 : 3;
        std::string error;
        ok = window.Open(o, error);
        EXPECT_TRUE(ok) << error;
        if (!ok) return;
        stack = std::make_unique<RenderStack>(window, "");
        window.software()->SetFullRedraw(whole);
    }
    const std::vector<uint32_t>& Draw() {
        window.Clear();
        stack->Draw(RenderModule::current()->drawList(), window.contentRect());
        window.Present();
        window.ReadPixels(pixels);
        return pixels;
    }
    SdlWindow window;
    std::unique_ptr<RenderStack> stack;
    std::vector<uint32_t> pixels;
    bool ok = false;
};

// The Lobby played for a while (a swipe, a long drag from the floor, then rest), drawn each
// frame by region redraw and drawn whole: the same pixels.
TEST(RegionRedraw, TheLobbyPlayedThroughLooksAsIfDrawnWholeEveryFrame) {
    ProgramState::ResetAll();
    {
        HeadlessWorld w;
        w.SetScreenSize(kW, kH);
        ASSERT_EQ(w.runtime().scenes().LoadSceneNow("Lobby Scene"), std::vector<std::string>{});
        Picture region(false), whole(true);
        ASSERT_TRUE(region.ok && whole.ok);
        InputSystem& input = *w.engine().module<InputSystem>();
        auto screen = [](Vec2 world) { return Camera::main()->WorldToScreen(world); };
        int mostIdle = 0, mostPlaying = 0;  // pixels drawn again in a frame
        w.Step(150);  // the screen fader has cleared: it covers the whole picture while it fades
        for (int frame = 0; frame < 150; ++frame) {
            if (frame == 10) input.InjectDown(0, {450, 60});
            if (frame == 11) input.InjectMove(0, {380, 60});
            if (frame == 12) input.InjectUp(0, {380, 60});
            if (frame == 40) input.InjectDown(1, screen({0.9f, -0.1f}));
            if (frame > 40 && frame < 90) input.InjectMove(1, screen({frame % 2 ? -1.2f : -1.0f, 1.5f}));
            if (frame == 90) input.InjectUp(1, screen({-1.f, 1.5f}));
            w.Step();
            const std::vector<uint32_t>& got = region.Draw();
            const std::vector<uint32_t>& want = whole.Draw();
            ASSERT_EQ(got.size(), want.size());
            size_t differ = 0;
            for (size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
            EXPECT_EQ(differ, 0u) << "frame " << frame;
            int area = 0;
            for (const PixelBox& r : region.window.software()->region())
                area += (r.x1 - r.x0) * (r.y1 - r.y0);
            if (frame >= 20 && frame < 40) mostIdle = std::max(mostIdle, area);
            if (frame > 40 && frame < 120) mostPlaying = std::max(mostPlaying, area);
        }
        // Untouched, once the cast has settled, only the Lobby's own small motions (steam, the
        // balloons' bob, the cast's breath) are drawn again; the drags draw more.
        EXPECT_LT(mostIdle, kW * kH / 10);
        EXPECT_GT(mostPlaying, mostIdle);
    }
    ProgramState::ResetAll();
}

}  // namespace
}  // namespace sv
