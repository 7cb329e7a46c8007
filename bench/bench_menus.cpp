// The scene flow's costs with the shipped scenes.
// - The main menu's cold start to its first presented frame: open the window (offscreen), an
//   empty raster cache, the runtime, load "MainMenu", step a frame, draw and present it.
//   Target: at most 2 s.
// - A scene change through the loading scene, warm (the scenes' assets loaded once before):
//   from the tap on the Lobby's picture in the selection scene to the first frame of the Lobby,
//   at 60 frames a second. Its overhead is what it takes beyond the 0.8 s wait, the fader's
//   0.8 s and the loading bar's 3.3 s: the frames past those, plus every frame's work beyond
//   its 1/60 s. Target: at most 100 ms (the counter overhead_ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/HeadlessWorld.h"
#include "frontend/sdl/RenderStack.h"
#include "frontend/sdl/SdlWindow.h"
#include "game/flow/LoadingScene.h"
#include "game/tappables/GoToNewSceneScript.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool MenuToFirstFrame(const std::string& cacheDir) {
    sv::SdlWindow window;
    sv::WindowOptions o;
    o.offscreen = true;
    std::string error;
    if (!window.Open(o, error)) return false;
    sv::RenderStack stack(window, cacheDir);
    sv::Runtime runtime;
    const sv::PixelRect r = window.contentRect();
    runtime.engine().module<sv::InputSystem>()->SetScreenSize(r.w, r.h);
    if (!runtime.scenes().LoadSceneNow("MainMenu").empty()) return false;
    runtime.engine().Step(1.f / 60.f);
    window.Clear();
    stack.Draw(sv::RenderModule::current()->drawList(), r);
    window.Present();
    return stack.drawer().drawnCount() > 0;
}

void BM_MainMenuColdStart(benchmark::State& state) {
    const fs::path cache = fs::temp_directory_path() / "sv-bench-menus-cache";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(cache);
        state.ResumeTiming();
        if (!MenuToFirstFrame(cache.string())) state.SkipWithError("the start failed");
    }
    fs::remove_all(cache);
}
BENCHMARK(BM_MainMenuColdStart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SceneChangeOverhead(benchmark::State& state) {
    constexpr double kFrame = 1.0 / 60.0;
    // The wait, the fader and the bar (filled at 0.3 a second).
    constexpr double kExpected = 0.8 + 0.8 + 1.0 / sv::LoadingScene::kLoadingTime;
    double overheadSum = 0.0, framesSum = 0.0, lateSum = 0.0;
    long runs = 0;
    sv::HeadlessWorld w;
    auto change = [&](double& overhead, double& extraFrames, double& lateWork) {
        if (!w.runtime().scenes().LoadSceneNow("Selection Scene").empty()) return false;
        w.Step(60);
        sv::GoToNewSceneScript* picture = nullptr;
        for (auto* door : w.engine().FindComponents<sv::GoToNewSceneScript>())
            if (door->sceneNumber == 2) picture = door;
        if (!picture) return false;
        picture->StartActivity();
        double late = 0.0;
        long frames = 0;
        while (w.engine().activeSceneName() != "Lobby Scene" && frames < 1200) {
            const auto start = Clock::now();
            w.Step();
            const double took = std::chrono::duration<double>(Clock::now() - start).count();
            late += std::max(0.0, took - kFrame);
            ++frames;
        }
        extraFrames = std::max(0.0, frames * kFrame - kExpected);
        lateWork = late;
        overhead = extraFrames + late;
        return w.engine().activeSceneName() == "Lobby Scene";
    };
    double first = 0.0, firstFrames = 0.0, firstLate = 0.0;
    if (!change(first, firstFrames, firstLate)) state.SkipWithError("the change did not reach the Lobby");
    for (auto _ : state) {
        double overhead = 0.0, extraFrames = 0.0, lateWork = 0.0;
        if (!change(overhead, extraFrames, lateWork))
            state.SkipWithError("the change did not reach the Lobby");
        overheadSum += overhead;
        framesSum += extraFrames;
        lateSum += lateWork;
        ++runs;
    }
    state.counters["overhead_ms"] = runs ? 1000.0 * overheadSum / runs : 0.0;
    state.counters["extra_frames_ms"] = runs ? 1000.0 * framesSum / runs : 0.0;
    state.counters["late_work_ms"] = runs ? 1000.0 * lateSum / runs : 0.0;
}
BENCHMARK(BM_SceneChangeOverhead)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
