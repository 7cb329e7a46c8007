// One frame of the software renderer at 1280x720 for a play scene of 300 sprites, drawn
// offscreen as a headless run draws: a backdrop over the whole screen, 40 props of 115 to
// 170 px and 259 small parts (faces, hands, items) of 30 to 65 px, on every layer, one in ten
// turned, one in five half transparent. The target: a median frame of at most 8 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "frontend/sdl/RenderStack.h"
#include "frontend/sdl/SdlWindow.h"

namespace {

constexpr int kSprites = 300;
const char* const kLayers[] = {"Default_Layer", "Default", "Character_Layer", "Drag_Layer"};

// A prop drawing of `shapes` shapes, as the game's sprites are.
// A drawing of `shapes` rounded shapes over a body that fills most of it, as the game's
// sprites are.
std::string PropSvg(int seed, int w, int h, int shapes) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d'>"
                  "<rect x='%d' y='%d' width='%d' height='%d' rx='%d' fill='#%02x9a6b'/>",
                  w, h, w / 10, h / 10, w * 8 / 10, h * 8 / 10, w / 8, (seed * 40) % 256);
    std::string s = buf;
    for (int i = 0; i < shapes; ++i) {
        const int x = (seed * 37 + i * 13) % (w * 3 / 4), y = (seed * 11 + i * 29) % (h * 3 / 4);
        std::snprintf(buf, sizeof buf, "<circle cx='%d' cy='%d' r='%d' fill='#%02x%02x%02x'/>", x + w / 8,
                      y + h / 8, w / 12 + 1, (seed * 50 + i * 7) % 256, (i * 31) % 256, (seed * 90) % 256);
        s += buf;
    }
    return s + "</svg>";
}

struct Frame {
    sv::SdlWindow window;
    std::unique_ptr<sv::RenderStack> stack;
    sv::Runtime runtime;

    Frame() {
        sv::WindowOptions o;
        o.offscreen = true;
        std::string error;
        if (!window.Open(o, error)) return;
        stack = std::make_unique<sv::RenderStack>(window, "");
        sv::Engine& e = runtime.engine();
        e.module<sv::InputSystem>()->SetScreenSize(1280, 720);
        sv::SceneObject& cam = e.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<sv::Camera>();
        sv::Random::Seed(5);
        auto make = [](int seed, int w, int h, int shapes) {
            return std::make_shared<sv::SpriteAsset>(
                "sprites/p" + std::to_string(seed) + ".svg", "p.svg", sv::Vec2{float(w), float(h)}, 100.f,
                sv::Vec2{0.5f, 0.5f}, sv::SpriteBorders{}, PropSvg(seed, w, h, shapes));
        };
        auto add = [&](std::shared_ptr<const sv::SpriteAsset> sprite, sv::Vec2 at, float scale, float turn,
                       const char* layer, int order, float alpha) {
            sv::SceneObject& o = e.CreateObject("sprite");
            o.transform().SetLocalPosition({at.x, at.y, 0});
            o.transform().SetLocalRotation(turn);
            o.transform().SetLocalScale({scale, scale, 1});
            auto& r = o.AddComponent<sv::SpriteRenderer>();
            r.sprite = std::move(sprite);
            r.SetSortingLayerName(layer);
            r.sortingOrder = order;
            r.color = {1, 1, 1, alpha};
        };
        // The backdrop: 1280 x 720 px on screen (an orthographic size of 5 is 72 px a unit).
        add(make(0, 1778, 1000, 40), {0, 0}, 1.f, 0.f, "Default_Layer", -1000, 1.f);
        std::vector<std::shared_ptr<const sv::SpriteAsset>> props, parts;
        for (int i = 0; i < 8; ++i) props.push_back(make(1 + i, 200, 160, 30));
        for (int i = 0; i < 12; ++i) parts.push_back(make(20 + i, 60, 60, 8));
        for (int i = 1; i < kSprites; ++i) {
            const bool prop = i <= 40;
            add(prop ? props[static_cast<size_t>(i) % props.size()]
                     : parts[static_cast<size_t>(i) % parts.size()],
                {sv::Random::Range(-8.f, 8.f), sv::Random::Range(-4.5f, 4.5f)},
                prop ? sv::Random::Range(0.8f, 1.2f) : sv::Random::Range(0.7f, 1.5f),
                i % 10 == 0 ? sv::Random::Range(-30.f, 30.f) : 0.f, kLayers[i % 4],
                sv::Random::Range(-50, 50), i % 5 == 0 ? 0.5f : 1.f);
        }
        e.Step(1.f / 60.f);
        Draw();  // rasterizes every size once
    }
    void Draw() {
        window.Clear();
        stack->Draw(sv::RenderModule::current()->drawList(), window.contentRect());
        window.Present();
    }
};

// state.range(0): 1 draws the unchanged frame whole each time (0: region redraw, which draws
// nothing of an unchanged frame).
void BM_SoftwareFrame300Sprites(benchmark::State& state) {
    Frame f;
    if (!f.stack) {
        state.SkipWithError("no offscreen window");
        return;
    }
    f.window.software()->SetFullRedraw(state.range(0) != 0);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f.Draw();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["p95_ms"] = ms.empty() ? 0.0 : ms[ms.size() * 95 / 100];
    state.counters["entries"] = f.stack->drawer().drawnCount();
}
BENCHMARK(BM_SoftwareFrame300Sprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same with the engine's frame step (a still scene) in front of the draw.
void BM_StepAndSoftwareFrame300Sprites(benchmark::State& state) {
    Frame f;
    if (!f.stack) {
        state.SkipWithError("no offscreen window");
        return;
    }
    for (auto _ : state) {
        f.runtime.engine().Step(1.f / 60.f);
        f.Draw();
    }
}
BENCHMARK(BM_StepAndSoftwareFrame300Sprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
