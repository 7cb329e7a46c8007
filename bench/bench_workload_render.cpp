// The render workload, as a program: 300 sprite renderers sharing one 128 x 128 alpha-blended
// image at 1280 x 720; sprite i at pixel (64 + 37i mod 1152, 64 + 53i mod 592), turned
// i * 0.7 rad plus 0.01 rad more every frame (not with --still), scaled 0.5 + 0.1 (i mod 11),
// sorting order 7919i mod 300. 60 warm-up frames, then 600 timed whole frames (events, engine
// step, clear, draw, present). Prints one line:
//   workload=render backend=software|gpu still=0|1 threads=N us_per_frame=X cpu_us_per_frame=Y
// --software (the default) draws offscreen with the software renderer on --threads N threads
// (default: as the window chooses); --gpu draws in a window on the graphics card (it needs a
// display, e.g. xvfb-run, or SDL_VIDEODRIVER=offscreen for a context through EGL, and exits 1
// when there is no graphics card context) and adds to the line
//   draw_calls=N frames_drawn=F allocs_per_frame=A lp_num_threads=T|unset [renderer]
// (the draw calls of the last frame drawn; the timed frames drawn and shown, as an unchanged
// frame is not drawn again; the game's own heap allocations per timed frame, not the GL
// driver's; LP_NUM_THREADS as set; the context's renderer). On the card the timed frames end
// when the card has drawn them all, not when they were handed over (a pbuffer of SDL's
// offscreen driver waits for nothing when shown, and a software OpenGL drops frames it was
// not made to finish).
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/CountedAllocations.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "frontend/sdl/RenderStack.h"
#include "frontend/sdl/SdlWindow.h"

namespace {

constexpr int kW = 1280, kH = 720, kSprites = 300;
// The camera shows 10 units of height: 72 px a unit at 720 px.
constexpr float kPxPerUnit = kH / 10.f;

// A 128 x 128 picture with soft, half-transparent parts, so every pixel blends.
std::string Svg() {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128'>"
           "<circle cx='64' cy='64' r='58' fill='#e63946' fill-opacity='0.8' stroke='#2b2d42' "
           "stroke-width='6'/><rect x='34' y='40' width='60' height='40' rx='12' fill='#ffd166' "
           "fill-opacity='0.6'/></svg>";
}

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    bool still = false, gpu = false;
    int threads = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--still") == 0) still = true;
        if (std::strcmp(argv[i], "--gpu") == 0) gpu = true;
        if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) threads = std::atoi(argv[++i]);
    }
    sv::Log::SetEcho(false);
    sv::SdlWindow window;
    sv::WindowOptions o;
    // Frames as fast as they go, not at the display's pace.
    o.vsync = false;
    o.offscreen = !gpu;
    o.gpu = gpu;
    o.renderThreads = threads;
    o.width = kW;
    o.height = kH;
    std::string error;
    if (!window.Open(o, error)) {
        std::fprintf(stderr, "bench_workload_render: %s\n", error.c_str());
        return 1;
    }
    if (gpu && window.software()) {
        std::printf("workload=render backend=gpu unavailable (no graphics card context)\n");
        return 1;
    }
    auto stack = std::make_unique<sv::RenderStack>(window, "");
    sv::Runtime runtime;
    sv::Engine& e = runtime.engine();
    e.module<sv::InputSystem>()->SetScreenSize(kW, kH);
    sv::SceneObject& cam = e.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<sv::Camera>();
    auto image = std::make_shared<sv::SpriteAsset>("sprites/w.svg", "w.svg", sv::Vec2{128.f, 128.f}, 100.f,
                                                   sv::Vec2{0.5f, 0.5f}, sv::SpriteBorders{}, Svg());
    std::vector<sv::SceneObject*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        sv::SceneObject& s = e.CreateObject("s" + std::to_string(i));
        const float px = static_cast<float>(64 + (37 * i) % 1152),
                    py = static_cast<float>(64 + (53 * i) % 592);
        s.transform().SetLocalPosition({(px - kW / 2.f) / kPxPerUnit, (py - kH / 2.f) / kPxPerUnit, 0.f});
        s.transform().SetLocalRotation(static_cast<float>(i) * 0.7f * 57.29578f);
        // 128 px at 100 px a unit is 1.28 units; drawn at its pixel size the scale is 72/100 less.
        const float scale = (0.5f + 0.1f * static_cast<float>(i % 11)) * 100.f / kPxPerUnit;
        s.transform().SetLocalScale({scale, scale, 1.f});
        auto& r = s.AddComponent<sv::SpriteRenderer>();
        r.sprite = image;
        r.sortingOrder = (7919 * i) % 300;
        sprites.push_back(&s);
    }
    int shown = 0;
    auto frame = [&] {
        for (SDL_Event ev; SDL_PollEvent(&ev);) {
        }
        if (!still)
            for (sv::SceneObject* s : sprites)
                s->transform().SetLocalRotation(s->transform().localRotation() + 0.01f * 57.29578f);
        e.Step(1.f / 60.f);
        window.Clear();
        stack->Draw(sv::RenderModule::current()->drawList(), window.contentRect());
        if (window.Present()) ++shown;
    };
    // A frame counts once it is drawn: presenting on the card waits for the frame before it,
    // and the clock starts and stops with nothing left to draw.
    auto finish = [&] {
        if (window.gpu()) window.gpu()->Finish();
    };
    for (int i = 0; i < 60; ++i) frame();
    finish();
    constexpr int kFrames = 600;
    const long allocs0 = sv_bench::Allocations();
    shown = 0;
    const double wall0 = Seconds(CLOCK_MONOTONIC), cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < kFrames; ++i) frame();
    finish();
    const double wall = Seconds(CLOCK_MONOTONIC) - wall0, cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    const double allocs = static_cast<double>(sv_bench::Allocations() - allocs0) / kFrames;
    std::printf("workload=render backend=%s still=%d threads=%d us_per_frame=%.1f cpu_us_per_frame=%.1f",
                gpu ? "gpu" : "software", still ? 1 : 0, window.software() ? window.software()->threads() : 1,
                wall * 1e6 / kFrames, cpu * 1e6 / kFrames);
    if (window.gpu())
        std::printf(" draw_calls=%d frames_drawn=%d allocs_per_frame=%.2f", window.gpu()->drawCalls(), shown,
                    allocs);
    if (window.gpu()) {
        // Mesa's software OpenGL draws on as many threads as there are processors, or LP_NUM_THREADS.
        const char* lp = std::getenv("LP_NUM_THREADS");
        std::printf(" lp_num_threads=%s [%s]", lp ? lp : "unset", window.gpu()->description().c_str());
    }
    std::printf("\n");
    return 0;
}
