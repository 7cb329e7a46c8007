// The logic workload, as a program: 2,000 objects, each with 4 per-frame components that add
// the frame's delta (read through the time accessor) to a sum and compare it with a threshold
// (0.5, 0.75, 1, 1.25), counting hits; a linear 1 s move tween on every 10th object to
// (100, 50), restarted from its completion. 60 warm-up frames, then 5,000 timed whole engine
// steps of the standard runtime. Prints one line:
//   workload=logic us_per_frame=X cpu_us_per_frame=Y allocs_per_frame=Z hits=H
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench/CountedAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenSystem.h"

namespace {

long gHits = 0;

class Accumulator : public sv::Component {
public:
    float threshold = 1.f;

protected:
    // Stepped by its own loop, the hook inlined into it (see ComponentStepper).
    friend class sv::ComponentStepper;
    void EveryFrame() override {
        sum_ += sv::Time::deltaTime();
        if (sum_ > threshold) {
            ++gHits;
            sum_ = 0.f;
        }
    }

private:
    float sum_ = 0.f;
};

void MoveAgain(sv::SceneObject* o) {
    o->transform().SetPosition({0.f, 0.f, 0.f});
    sv::TweenSystem::Move(o, {100.f, 50.f, 0.f}, 1.f).SetEase(sv::Ease::Linear).OnComplete([o] {
        MoveAgain(o);
    });
}

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main() {
    sv::Log::SetEcho(false);
    sv::Runtime runtime;
    sv::Engine& engine = runtime.engine();
    constexpr float kThresholds[] = {0.5f, 0.75f, 1.f, 1.25f};
    for (int i = 0; i < 2000; ++i) {
        sv::SceneObject& o = engine.CreateObject("o" + std::to_string(i));
        for (float t : kThresholds) o.AddComponent<Accumulator>().threshold = t;
        if (i % 10 == 0) MoveAgain(&o);
    }
    constexpr float kDt = 1.f / 60.f;
    for (int i = 0; i < 60; ++i) engine.Step(kDt);

    constexpr int kFrames = 5000;
    const long allocsBefore = sv_bench::Allocations();
    const double wall0 = Seconds(CLOCK_MONOTONIC), cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < kFrames; ++i) engine.Step(kDt);
    const double wall = Seconds(CLOCK_MONOTONIC) - wall0, cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    const long allocs = sv_bench::Allocations() - allocsBefore;
    std::printf("workload=logic us_per_frame=%.2f cpu_us_per_frame=%.2f allocs_per_frame=%.3f hits=%ld\n",
                wall * 1e6 / kFrames, cpu * 1e6 / kFrames, static_cast<double>(allocs) / kFrames, gHits);
    return 0;
}
