// Start to the first presented frame: open the window (offscreen), the raster cache, the
// runtime, load a play scene of 120 sprites drawn from 30 SVG files of 50 shapes each plus a
// label, step one frame, draw it and present it. Cold: an empty raster cache (every sprite
// rasterized); warm: the cache of an earlier start on disk. Targets: cold at most 2 s, warm
// at most 400 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/runtime/Runtime.h"
#include "frontend/sdl/RenderStack.h"
#include "frontend/sdl/SdlWindow.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::temp_directory_path() / "sv-bench-startup";

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

std::string Drawing(int seed) {
    std::string s = "<svg xmlns='http://www.w3.org/2000/svg' width='512' height='512'>";
    char buf[200];
    for (int i = 0; i < 50; ++i) {
        std::snprintf(buf, sizeof buf, "<path d='M%d %d q40 -60 80 0 t80 0 l-40 60 z' fill='#%02x%02x%02x'/>",
                      (seed * 31 + i * 17) % 400, (seed * 7 + i * 41) % 440 + 40, (seed * 60 + i * 9) % 256,
                      (i * 37) % 256, (seed * 13) % 256);
        s += buf;
    }
    return s + "</svg>";
}

// The assets folder: a project, 30 drawings and a scene that uses each of them four times.
void MakeAssets() {
    fs::remove_all(kRoot);
    Write(kRoot / "project.json",
          R"({"format": 1, "scenes": [{"number": 0, "name": "Bench", "file": "scenes/bench.json"}],
              "sortingLayers": ["Default_Layer", "Default", "Character_Layer", "Drag_Layer", "UI_Layer"],
              "physicsLayers": ["Default"], "tags": ["Untagged", "MainCamera"]})");
    std::string objects =
        R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},)"
        R"({"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [{"name": "Label",)"
        R"("components": [{"type": "UiRect", "fields": {"sizeDelta": [600, 120]}},)"
        R"({"type": "UiText", "fields": {"text": "Fire station", "fontSize": 72}}]}]})";
    for (int i = 0; i < 30; ++i) {
        Write(kRoot / ("sprites/d" + std::to_string(i) + ".svg"), Drawing(i));
        Write(kRoot / ("sprites/d" + std::to_string(i) + ".svg.json"), R"({"pixelsPerUnit": 200})");
    }
    for (int i = 0; i < 120; ++i) {
        char buf[400];
        std::snprintf(buf, sizeof buf,
                      R"(,{"name": "Prop %d", "transform": {"position": [%.2f, %.2f], "scale": %.2f},)"
                      R"("components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/d%d.svg",)"
                      R"("sortingOrder": %d}}]})",
                      i, -7.5 + (i % 15), -3.5 + (i / 15), 0.5 + (i % 4) * 0.25, i % 30, i);
        objects += buf;
    }
    Write(kRoot / "scenes/bench.json", R"({"format": 1, "objects": [)" + objects + "]}");
    setenv("SIRENVILLE_ASSETS", kRoot.c_str(), 1);
}

// One start, as the app makes it; false when something could not be made.
bool StartToFirstFrame(const std::string& cacheDir) {
    sv::SdlWindow window;
    sv::WindowOptions o;
    o.offscreen = true;
    std::string error;
    if (!window.Open(o, error)) return false;
    sv::RenderStack stack(window, cacheDir);
    sv::Runtime runtime;
    const sv::PixelRect r = window.contentRect();
    runtime.engine().module<sv::InputSystem>()->SetScreenSize(r.w, r.h);
    if (!runtime.scenes().LoadSceneNow("Bench").empty()) return false;
    runtime.engine().Step(1.f / 60.f);
    window.Clear();
    stack.Draw(sv::RenderModule::current()->drawList(), r);
    window.Present();
    return stack.drawer().drawnCount() == 121;
}

void BM_ColdStart(benchmark::State& state) {
    MakeAssets();
    const std::string cache = (kRoot / "cache").string();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(cache);
        state.ResumeTiming();
        if (!StartToFirstFrame(cache)) state.SkipWithError("the start failed");
    }
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WarmStart(benchmark::State& state) {
    MakeAssets();
    const std::string cache = (kRoot / "cache").string();
    StartToFirstFrame(cache);  // fills the cache
    for (auto _ : state)
        if (!StartToFirstFrame(cache)) state.SkipWithError("the start failed");
}
BENCHMARK(BM_WarmStart)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
