// The Living Room as shipped (assets/scenes/living_room.json) at the desktop window size:
// - loading it up to its first drawn frame with the rasters of an earlier start on disk
//   (warm disk, a fresh start: the music is decoded again), and again within one run (the
//   assets held, as on a second visit); target: <= 150 ms;
// - the headless frame step while two characters play their instruments and a third is
//   carried; targets: median <= 60 us, no allocation in a steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/CountedAllocations.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/ProgramState.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ScriptedInput.h"
#include "frontend/sdl/RenderStack.h"
#include "frontend/sdl/SdlWindow.h"
#include "game/core/ItemMover.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kDt = 1.f / 60.f;
const fs::path kCache = fs::temp_directory_path() / "sv-bench-living-room-cache";

// The view to the kitchen and music corner; Lily and Grandpa out of the bar, the guitar in
// Lily's hand and the drum in Grandpa's; Zoe taken out of the bar and held (the finger stays
// down). The points are those of tests/game/living_room/playthrough.txt.
constexpr const char* kBand = R"(
1.5  down 1000 100 screen
1.6  move 700 100 screen
1.7  move 300 100 screen
1.8  move 10 100 screen
1.9  up   10 100 screen
2.2  down 1000 100 screen
2.3  move 700 100 screen
2.4  move 300 100 screen
2.5  move 10 100 screen
2.6  up   10 100 screen
3.0  click "Bar Toggle"
4.2  down 15.81 -6.9
4.3  move 14.5 -5.0
4.4  move 12.0 -3.5
4.5  move 11.2 -3.15
4.6  up   11.2 -3.15
5.5  down 18.51 -6.5
5.6  move 19.0 -5.0
5.7  move 20.0 -3.5
5.8  move 20.5 -2.15
5.9  up   20.5 -2.15
7.0  down 18.1 -2.4
7.1  move 16.0 -2.5
7.2  move 13.0 -2.6
7.3  move 11.61 -2.45
7.4  up   11.61 -2.45
8.5  down 19.3 -3.1
8.6  move 19.6 -2.8
8.7  move 19.8 -2.3
8.8  move 19.77 -2.1
8.9  up   19.77 -2.1
10.0 down 13.11 -6.5
10.1 move 14.0 -5.0
10.2 move 15.0 -2.0
)";

struct Room {
    sv::Runtime runtime;
    bool ok = false;
    explicit Room(int width = kWidth, int height = kHeight) {
        sv::ProgramState::ResetAll();
        runtime.engine().module<sv::InputSystem>()->SetScreenSize(width, height);
        ok = runtime.scenes().LoadSceneNow("Living Room Scene").empty();
    }
    ~Room() { sv::ProgramState::ResetAll(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.engine().Step(kDt);
    }
    sv::InputSystem& input() { return *runtime.engine().module<sv::InputSystem>(); }
    // Plays kBand up to its end and half a second more.
    bool FormTheBand() {
        std::string error;
        auto script = sv::InputScript::Parse(kBand, "band", error);
        if (!script) return false;
        sv::ScriptedInput input(std::move(*script));
        const double end = input.endTime() + 0.5;
        for (int frame = 0; frame * kDt < end; ++frame) {
            input.ApplyDue(frame * kDt, runtime.engine());
            Step();
        }
        return true;
    }
    bool Heard(const std::string& musicPath) {
        for (sv::SceneObject* o : runtime.engine().AllObjects())
            if (o->path() == musicPath) {
                const sv::AudioSource* s = o->GetComponent<sv::AudioSource>();
                return s && s->volume == 1.f && s->isPlaying();
            }
        return false;
    }
    // One frame with the carried character moved a little (back and forth).
    void Wiggle(int frame) {
        const sv::Vec2 p = sv::Camera::main()->WorldToScreen(sv::Vec2{frame % 2 ? 15.f : 15.2f, -2.f});
        input().InjectMove(0, p);
    }
};

void Report(benchmark::State& state, std::vector<double> v, const char* unit) {
    std::sort(v.begin(), v.end());
    state.counters[std::string("median_") + unit] = v.empty() ? 0.0 : v[v.size() / 2];
    state.counters[std::string("p95_") + unit] = v.empty() ? 0.0 : v[v.size() * 95 / 100];
}

bool LoadToFirstFrame(sv::SdlWindow& window, const std::string& cacheDir) {
    sv::RenderStack stack(window, cacheDir);
    const sv::PixelRect r = window.contentRect();
    Room room(r.w, r.h);
    if (!room.ok) return false;
    room.Step();
    window.Clear();
    stack.Draw(sv::RenderModule::current()->drawList(), r);
    window.Present();
    return stack.drawer().drawnCount() > 0;
}

void BM_LivingRoomLoadWarm(benchmark::State& state) {
    sv::SdlWindow window;
    sv::WindowOptions o;
    o.offscreen = true;
    std::string error;
    if (!window.Open(o, error)) return state.SkipWithError(error.c_str());
    fs::remove_all(kCache);
    if (!LoadToFirstFrame(window, kCache.string())) return state.SkipWithError("the room did not load");
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!LoadToFirstFrame(window, kCache.string())) return state.SkipWithError("the room did not load");
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, ms, "ms");
    fs::remove_all(kCache);
}
BENCHMARK(BM_LivingRoomLoadWarm)->Unit(benchmark::kMillisecond)->Iterations(20);

// A second visit within one run, as a child coming back through a door: the assets the first
// visit loaded (decoded music, rasters, prefabs) are still held, so the load is the scene's
// own objects and its first frame.
void BM_LivingRoomLoadAgainInTheSameRun(benchmark::State& state) {
    sv::SdlWindow window;
    sv::WindowOptions o;
    o.offscreen = true;
    std::string error;
    if (!window.Open(o, error)) return state.SkipWithError(error.c_str());
    sv::RenderStack stack(window, kCache.string());
    const sv::PixelRect r = window.contentRect();
    Room room(r.w, r.h);
    if (!room.ok) return state.SkipWithError("the room did not load");
    auto firstFrame = [&] {
        room.Step();
        window.Clear();
        stack.Draw(sv::RenderModule::current()->drawList(), r);
        window.Present();
        return stack.drawer().drawnCount() > 0;
    };
    if (!firstFrame()) return state.SkipWithError("nothing was drawn");
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!room.runtime.scenes().LoadSceneNow("Living Room Scene").empty() || !firstFrame())
            return state.SkipWithError("the room did not load again");
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, ms, "ms");
}
BENCHMARK(BM_LivingRoomLoadAgainInTheSameRun)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LivingRoomHeadlessFrameBandPlayingCharacterCarried(benchmark::State& state) {
    Room room;
    if (!room.ok) return state.SkipWithError("the room did not load");
    if (!room.FormTheBand()) return state.SkipWithError("the band's script did not parse");
    const std::string guitar =
        "Lily/Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand/LeftHandPoint/Guitar/Music";
    const std::string drum =
        "Grandpa/Figure/Body/RightArm_1/RightArm_2/RightArm_3/RightHand/RightHandPoint/Drum/Music";
    if (!room.Heard(guitar) || !room.Heard(drum)) return state.SkipWithError("the band does not play");
    sv::SceneObject* carried = sv::ItemMover::selectedItem.get();
    if (!carried || carried->name() != "Zoe") return state.SkipWithError("Zoe is not carried");
    for (int i = 0; i < 60; ++i) {  // into the steady state
        room.Wiggle(i);
        room.Step();
    }
    std::vector<double> us;
    us.reserve(1 << 20);
    long allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        room.Wiggle(frames);
        const long before = sv_bench::Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        room.Step();
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        allocations += sv_bench::Allocations() - before;
        ++frames;
    }
    if (sv::ItemMover::selectedItem.get() != carried) state.SkipWithError("Zoe was let go");
    if (!room.Heard(guitar) || !room.Heard(drum)) state.SkipWithError("the band stopped");
    Report(state, us, "us");
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_LivingRoomHeadlessFrameBandPlayingCharacterCarried)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
