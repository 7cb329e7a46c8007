// The Lobby's headless frame step with reactions against the same frame without them, the
// salt shaker carried in both: with every reaction running (every tappable and prop
// wiggling, the bin gulping, every area smiling, the balloons bobbing, the cast breathing),
// and with those a carry keeps running. Target: the median with reactions at most 10 %
// above the median without (counter "ratio" <= 1.10).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/ProgramState.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/core/Interactable.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SceneNames.h"
#include "game/core/Tappable.h"
#include "game/reactions/BobReaction.h"
#include "game/reactions/GulpReaction.h"
#include "game/reactions/LandReaction.h"
#include "game/reactions/LiftReaction.h"
#include "game/reactions/PopInReaction.h"
#include "game/reactions/SmileReaction.h"
#include "game/reactions/WiggleReaction.h"

namespace {

constexpr float kDt = 1.f / 60.f;

template <class T>
T& Ensure(sv::SceneObject& o) {
    if (T* t = o.GetComponent<T>()) return *t;
    return o.AddComponent<T>();
}

struct Lobby {
    sv::Runtime runtime;
    bool ok = false;
    std::vector<sv::WiggleReaction*> wiggles;
    std::vector<sv::GulpReaction*> gulps;
    std::vector<sv::SmileReaction*> smiles;

    explicit Lobby(bool reactions) {
        sv::ProgramState::ResetAll();
        input().SetScreenSize(1280, 720);
        ok = runtime.scenes().LoadSceneNow("Lobby Scene").empty();
        if (!ok) return;
        sv::Engine& engine = runtime.engine();
        for (sv::SceneObject* o : engine.AllObjects()) {
            if (!reactions) {
                for (sv::Reaction* r : o->GetComponents<sv::Reaction>()) engine.Destroy(r);
                continue;
            }
            if (o->GetComponent<sv::Interactable>()) {
                Ensure<sv::LiftReaction>(*o);
                Ensure<sv::LandReaction>(*o);
                wiggles.push_back(&Ensure<sv::WiggleReaction>(*o));
                Ensure<sv::PopInReaction>(*o);
                if (o->CompareTag(sv::SceneNames::Tag::kBalloon)) Ensure<sv::BobReaction>(*o);
            }
            if (o->GetComponent<sv::Tappable>()) wiggles.push_back(&Ensure<sv::WiggleReaction>(*o));
            if (const sv::PlacingObjectData* area = o->GetComponent<sv::PlacingObjectData>()) {
                if (area->isTouchedObjectReset)
                    gulps.push_back(&Ensure<sv::GulpReaction>(*o));
                else
                    smiles.push_back(&Ensure<sv::SmileReaction>(*o));
            }
        }
        Step(2);
        // The shaker carried for the whole run (the finger stays down).
        input().InjectDown(0, sv::Camera::main()->WorldToScreen(sv::Vec2{0.9f, -0.1f}));
        Step();
        input().InjectMove(0, sv::Camera::main()->WorldToScreen(sv::Vec2{-1.2f, 1.5f}));
        Step(40);
    }
    ~Lobby() { sv::ProgramState::ResetAll(); }
    sv::InputSystem& input() { return *runtime.engine().module<sv::InputSystem>(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.engine().Step(kDt);
    }
    // Keeps every short reaction running.
    void Restart() {
        for (auto* r : wiggles) r->Wiggle();
        for (auto* r : gulps) r->Gulp();
        for (auto* r : smiles) r->Smile();
    }
};

// The value `fraction` of the way up the sorted times.
double Quantile(std::vector<double> ms, double fraction) {
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0.0 : ms[static_cast<size_t>(fraction * static_cast<double>(ms.size() - 1))];
}

double TimedFrames(Lobby& lobby, bool restart, int frames) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        if (restart && i % 20 == 0) lobby.Restart();
        const auto t0 = std::chrono::steady_clock::now();
        lobby.Step();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return Quantile(ms, 0.5);
}

// `everything`: every short reaction restarted all the time; otherwise the reactions a carry
// keeps running (the lift, the balloons' bob, the cast's breath) and the rest idle.
void FrameWithAndWithoutReactions(benchmark::State& state, bool everything) {
    // One lobby at a time: the game's program-wide state (the carried item, the services)
    // belongs to the engine that made it last.
    std::vector<double> without, with;
    for (auto _ : state) {
        for (bool reactions : {false, true}) {
            Lobby lobby(reactions);
            if (!lobby.ok) {
                state.SkipWithError("the lobby does not load");
                return;
            }
            (reactions ? with : without).push_back(TimedFrames(lobby, reactions && everything, 600));
        }
    }
    // The median of the runs' medians; on a busy machine the fastest run says more.
    const double a = Quantile(without, 0.5), b = Quantile(with, 0.5);
    state.counters["without_ms"] = a;
    state.counters["with_ms"] = b;
    state.counters["ratio"] = a > 0.0 ? b / a : 0.0;
    const double fa = Quantile(without, 0.0), fb = Quantile(with, 0.0);
    state.counters["ratio_fastest"] = fa > 0.0 ? fb / fa : 0.0;
}

void BM_LobbyFrameEveryReactionRunning(benchmark::State& state) {
    FrameWithAndWithoutReactions(state, true);
}
BENCHMARK(BM_LobbyFrameEveryReactionRunning)->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_LobbyFrameWhileCarrying(benchmark::State& state) {
    FrameWithAndWithoutReactions(state, false);
}
BENCHMARK(BM_LobbyFrameWhileCarrying)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
