// The Lobby as shipped (assets/scenes/lobby.json) at the desktop window size, 1280x720:
// - loading it up to its first drawn frame, cold (an empty raster cache: every sprite in view
//   is rasterized) and warm (the rasters of an earlier start on disk); target: warm <= 150 ms;
// - the headless frame step, the scene at rest and while the salt shaker is carried and
//   pours; target: median <= 0.2 ms;
// - one frame of the software renderer: the start view (unchanged: region redraw draws nothing;
//   and drawn whole), and step plus draw while the shaker pours; target: median <= 8 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/ProgramState.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/runtime/Runtime.h"
#include "frontend/sdl/RenderStack.h"
#include "frontend/sdl/SdlWindow.h"
#include "game/core/CameraController.h"
#include "game/core/CharacterBarLink.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/GameManager.h"
#include "game/core/ItemMover.h"
#include "game/core/MainScript.h"
#include "game/core/SortOrderManager.h"
#include "game/core/SoundManager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kDt = 1.f / 60.f;
const fs::path kCache = fs::temp_directory_path() / "sv-bench-lobby-cache";

// Each run starts from the statics a fresh program has.
void ResetGameStatics() {
    sv::ProgramState::ResetAll();
}

// The lobby loaded in a runtime whose screen is the window's content.
struct Lobby {
    sv::Runtime runtime;
    bool ok = false;
    explicit Lobby(int width = kWidth, int height = kHeight) {
        ResetGameStatics();
        runtime.engine().module<sv::InputSystem>()->SetScreenSize(width, height);
        ok = runtime.scenes().LoadSceneNow("Lobby Scene").empty();
    }
    ~Lobby() { ResetGameStatics(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.engine().Step(kDt);
    }
    sv::InputSystem& input() { return *runtime.engine().module<sv::InputSystem>(); }
    sv::Vec2 Screen(sv::Vec2 world) const { return sv::Camera::main()->WorldToScreen(world); }
    // Swipes the view by `pixels` (positive: the view moves right).
    void Pan(float pixels) {
        input().InjectDown(0, {900, 30});
        Step();
        input().InjectMove(0, {900 - pixels, 30});
        Step();
        input().InjectUp(0, {900 - pixels, 30});
        Step(10);
    }
    // Picks up the salt shaker and keeps it in the hand (the finger stays down).
    void TakeShaker() {
        input().InjectDown(0, Screen({0.9f, -0.1f}));
        Step();
        input().InjectMove(0, Screen({-1.2f, 1.5f}));
        Step(40);  // tilted, pouring
    }
    // One frame with the carried shaker moved a little (back and forth).
    void Wiggle(int frame) { input().InjectMove(0, Screen({frame % 2 ? -1.2f : -1.0f, 1.5f})); }
};

std::vector<double> Timed(benchmark::State& state, const std::function<void(int)>& frame) {
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame(i++);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return ms;
}

void Report(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["p95_ms"] = ms.empty() ? 0.0 : ms[ms.size() * 95 / 100];
}

// ---------------------------------------------------------------- loading

// Load, first step and first drawn frame into `window`; false when anything failed.
bool LoadToFirstFrame(sv::SdlWindow& window, const std::string& cacheDir, int& rasterized, int& drawn) {
    sv::RenderStack stack(window, cacheDir);
    const sv::PixelRect r = window.contentRect();
    Lobby lobby(r.w, r.h);
    if (!lobby.ok) return false;
    lobby.Step();
    window.Clear();
    stack.Draw(sv::RenderModule::current()->drawList(), r);
    window.Present();
    rasterized = stack.rasters().rasterizedCount();
    drawn = stack.drawer().drawnCount();
    return drawn > 0;
}

void LoadBench(benchmark::State& state, bool warm) {
    sv::SdlWindow window;
    sv::WindowOptions o;
    o.offscreen = true;
    std::string error;
    if (!window.Open(o, error)) return state.SkipWithError(error.c_str());
    int rasterized = 0, drawn = 0;
    fs::remove_all(kCache);
    if (warm && !LoadToFirstFrame(window, kCache.string(), rasterized, drawn))
        return state.SkipWithError("the lobby did not load");
    std::vector<double> ms;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            fs::remove_all(kCache);
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        if (!LoadToFirstFrame(window, kCache.string(), rasterized, drawn))
            return state.SkipWithError("the lobby did not load");
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, ms);
    state.counters["rasterized"] = rasterized;
    state.counters["drawn"] = drawn;
    fs::remove_all(kCache);
}

void BM_LobbyLoadCold(benchmark::State& state) {
    LoadBench(state, false);
}
BENCHMARK(BM_LobbyLoadCold)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LobbyLoadWarm(benchmark::State& state) {
    LoadBench(state, true);
}
BENCHMARK(BM_LobbyLoadWarm)->Unit(benchmark::kMillisecond)->Iterations(20);

// ---------------------------------------------------------------- the headless frame

void BM_LobbyHeadlessFrameAtRest(benchmark::State& state) {
    Lobby lobby;
    if (!lobby.ok) return state.SkipWithError("the lobby did not load");
    lobby.Step(120);
    Report(state, Timed(state, [&](int) { lobby.Step(); }));
}
BENCHMARK(BM_LobbyHeadlessFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_LobbyHeadlessFrameCarryingTheShaker(benchmark::State& state) {
    Lobby lobby;
    if (!lobby.ok) return state.SkipWithError("the lobby did not load");
    lobby.Step(30);
    lobby.Pan(410);
    lobby.TakeShaker();
    Report(state, Timed(state, [&](int i) {
               lobby.Wiggle(i);
               lobby.Step();
           }));
    if (!sv::ItemMover::selectedItem) state.SkipWithError("the shaker was not carried");
}
BENCHMARK(BM_LobbyHeadlessFrameCarryingTheShaker)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- the software-rendered frame

struct Drawn {
    sv::SdlWindow window;
    std::unique_ptr<sv::RenderStack> stack;
    std::unique_ptr<Lobby> lobby;
    bool Open(std::string& error) {
        sv::WindowOptions o;
        o.offscreen = true;
        if (!window.Open(o, error)) return false;
        stack = std::make_unique<sv::RenderStack>(window, "");
        lobby = std::make_unique<Lobby>(window.contentRect().w, window.contentRect().h);
        if (!lobby->ok) error = "the lobby did not load";
        return lobby->ok;
    }
    void Draw() {
        window.Clear();
        stack->Draw(sv::RenderModule::current()->drawList(), window.contentRect());
        window.Present();
    }
    ~Drawn() {
        lobby.reset();  // the scene goes before the textures
        stack.reset();
    }
};

void BM_LobbySoftwareFrameStartView(benchmark::State& state) {
    Drawn d;
    std::string error;
    if (!d.Open(error)) return state.SkipWithError(error.c_str());
    d.lobby->Step(30);
    d.Draw();  // rasterizes every size once
    Report(state, Timed(state, [&](int) { d.Draw(); }));
    state.counters["entries"] = d.stack->drawer().drawnCount();
}
BENCHMARK(BM_LobbySoftwareFrameStartView)->Unit(benchmark::kMillisecond);

// The same frame drawn whole each time, as if everything had changed.
void BM_LobbySoftwareFrameStartViewWhole(benchmark::State& state) {
    Drawn d;
    std::string error;
    if (!d.Open(error)) return state.SkipWithError(error.c_str());
    d.window.software()->SetFullRedraw(true);
    d.lobby->Step(30);
    d.Draw();
    Report(state, Timed(state, [&](int) { d.Draw(); }));
    state.counters["threads"] = d.window.software()->threads();
}
BENCHMARK(BM_LobbySoftwareFrameStartViewWhole)->Unit(benchmark::kMillisecond);

// The Lobby left alone, as a window at rest runs it: each frame stepped and drawn (its own
// motions: the cast's breath, the balloons, the clouds). Also how many pixels a frame draws
// again, and how many primitives it has.
void BM_LobbyStepAndSoftwareFrameAtRest(benchmark::State& state) {
    Drawn d;
    std::string error;
    if (!d.Open(error)) return state.SkipWithError(error.c_str());
    d.lobby->Step(150);  // the screen fader has cleared
    d.Draw();
    long area = 0, frames = 0;
    Report(state, Timed(state, [&](int) {
               d.lobby->Step();
               d.Draw();
               for (const sv::PixelBox& r : d.window.software()->region())
                   area += static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0);
               ++frames;
           }));
    state.counters["region_px_per_frame"] =
        frames ? static_cast<double>(area) / static_cast<double>(frames) : 0.0;
    state.counters["primitives"] = static_cast<double>(d.window.software()->primitiveCount());
}
BENCHMARK(BM_LobbyStepAndSoftwareFrameAtRest)->Unit(benchmark::kMillisecond);

void BM_LobbyStepAndSoftwareFramePouring(benchmark::State& state) {
    Drawn d;
    std::string error;
    if (!d.Open(error)) return state.SkipWithError(error.c_str());
    d.lobby->Step(30);
    d.lobby->Pan(410);
    d.lobby->TakeShaker();
    d.Draw();
    Report(state, Timed(state, [&](int i) {
               d.lobby->Wiggle(i);
               d.lobby->Step();
               d.Draw();
           }));
    state.counters["entries"] = d.stack->drawer().drawnCount();
}
BENCHMARK(BM_LobbyStepAndSoftwareFramePouring)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
