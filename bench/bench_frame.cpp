// One frame step of a busy scene: 2,000 objects with 4 enabled components each (each with a
// per-frame hook), 200 running tweens and 100 waiting timed sequences. Reports the heap
// allocations per step once steady, counted by a replaced global operator new.
#include <benchmark/benchmark.h>

#include "bench/CountedAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenSystem.h"

namespace {

class Spinner : public sv::Component {
public:
    float angle = 0.f;

protected:
    void EveryFrame() override {
        angle += 1.f;
        if (angle > 360.f) angle -= 360.f;
    }
};

class Waiter : public sv::Component {
public:
    int wakes = 0;
    sv::Sequence Loop() {
        for (;;) {
            co_await sv::Wait(0.25);
            ++wakes;
        }
    }
};

void BM_FrameStep(benchmark::State& state) {
    sv::Log::SetEcho(false);
    sv::Runtime runtime;
    sv::Engine& engine = runtime.engine();
    std::vector<sv::SceneObject*> objects;
    for (int i = 0; i < 2000; ++i) {
        sv::SceneObject& o = engine.CreateObject("o" + std::to_string(i));
        for (int c = 0; c < 4; ++c) o.AddComponent<Spinner>();
        objects.push_back(&o);
    }
    for (int i = 0; i < 200; ++i)
        sv::TweenSystem::Move(objects[static_cast<size_t>(i)], {1000.f, 0.f, 0.f}, 1e6f);
    for (int i = 0; i < 100; ++i) {
        Waiter& w = objects[static_cast<size_t>(1000 + i)]->AddComponent<Waiter>();
        w.StartSequence(w.Loop());
    }
    for (int i = 0; i < 120; ++i) engine.Step(1.f / 60.f);  // reach steady state

    const long before = sv_bench::Allocations();
    long steps = 0;
    for (auto _ : state) {
        engine.Step(1.f / 60.f);
        ++steps;
    }
    const long allocations = sv_bench::Allocations() - before;
    state.counters["allocs_per_step"] =
        steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
    state.counters["objects"] = engine.objectCount();
    state.counters["tweens"] = runtime.tweens().Count();
    state.counters["sequences"] = engine.sequences().Count();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
