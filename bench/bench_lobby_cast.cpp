// The Lobby as shipped with its whole cast, at the desktop window size (1280x720): the headless
// frame step with the character bar open and a character carried along it, the parked ones
// stepping aside under it; target: median <= 50 us, no allocation in a steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/ProgramState.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiEventSystem.h"
#include "game/characters/CharacterBarController.h"
#include "game/core/ItemMover.h"

// Every allocation of the program is counted, to show what a frame allocates.
namespace {
std::atomic<long> allocations{0};
}
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// GCC pairs the inlined malloc of the replaced operator new with these frees and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kDt = 1.f / 60.f;

struct Lobby {
    sv::Runtime runtime;
    bool ok = false;
    Lobby() {
        sv::ProgramState::ResetAll();
        runtime.engine().module<sv::InputSystem>()->SetScreenSize(kWidth, kHeight);
        ok = runtime.scenes().LoadSceneNow("Lobby Scene").empty();
    }
    ~Lobby() { sv::ProgramState::ResetAll(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.engine().Step(kDt);
    }
    sv::InputSystem& input() { return *runtime.engine().module<sv::InputSystem>(); }
    sv::Vec2 Screen(sv::Vec2 world) const { return sv::Camera::main()->WorldToScreen(world); }
};

// The bar opened, Leo taken from its first standing point and carried along the bar; each
// frame the finger moves on, back and forth over the bar's left half, so the gap under him
// travels and the parked characters keep stepping aside.
void BM_LobbyCastFrameCarryingACharacterAlongTheOpenBar(benchmark::State& state) {
    Lobby lobby;
    if (!lobby.ok) return state.SkipWithError("the lobby did not load");
    lobby.Step(60);  // the bar's first closing
    if (!lobby.runtime.engine().module<sv::UiEventSystem>()->ClickByName("Bar Toggle"))
        return state.SkipWithError("the bar's toggle did not click");
    lobby.Step(60);
    const sv::CharacterBarController* bar = sv::CharacterBarController::instance.get();
    if (!bar || !bar->isCharacterPanelOpen) return state.SkipWithError("the bar did not open");
    const float x0 = sv::Camera::main()->position().x - 8.1f;
    const float y = -6.55f;  // through Leo's body, parked in the bar
    lobby.input().InjectDown(0, lobby.Screen({x0, y}));
    lobby.Step();
    if (!sv::ItemMover::selectedItem) return state.SkipWithError("Leo was not picked up");
    // Along the bar: 80 frames from the left end to the middle and 80 back.
    auto fingerAt = [&](int i) {
        const int k = i % 160;
        const float t = (k < 80 ? k : 160 - k) / 80.f;
        return lobby.Screen({x0 + 8.f * t, y});
    };
    for (int i = 0; i < 320; ++i) {  // warm: every step-aside has run once
        lobby.input().InjectMove(0, fingerAt(i));
        lobby.Step();
    }
    std::vector<double> us;
    us.reserve(1 << 20);
    long allocated = 0;
    int i = 0;
    for (auto _ : state) {
        lobby.input().InjectMove(0, fingerAt(i++));
        const long before = allocations.load(std::memory_order_relaxed);
        const auto t0 = std::chrono::steady_clock::now();
        lobby.Step();
        const auto t1 = std::chrono::steady_clock::now();
        allocated += allocations.load(std::memory_order_relaxed) - before;
        if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    if (!sv::ItemMover::selectedItem) state.SkipWithError("Leo was let go");
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us.empty() ? 0.0 : us[us.size() / 2];
    state.counters["p95_us"] = us.empty() ? 0.0 : us[us.size() * 95 / 100];
    state.counters["allocs_per_frame"] = i ? static_cast<double>(allocated) / i : 0.0;
}
BENCHMARK(BM_LobbyCastFrameCarryingACharacterAlongTheOpenBar)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
