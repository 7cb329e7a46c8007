// Evaluating the animators of a busy scene, and mixing one frame of sound.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Runtime.h"

// Every allocation of the program is counted, to show that a frame allocates nothing.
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

namespace sv {

// A gauge whose needle level a curve drives and whose tick an event calls.
class BenchGauge : public Component {
public:
    float level = 0.f;
    int ticks = 0;
    void Tick() { ++ticks; }
    static void Reflect(TypeBuilder& t) {
        t.Field("level", &BenchGauge::level).Method("Tick", &BenchGauge::Tick);
    }
};
SV_REGISTER_COMPONENT(BenchGauge);

namespace {

constexpr int kAnimators = 200;
constexpr float kFrame = 1.f / 60.f;

// One looping clip of three curves and an event; the event time differs per animator so
// that, as in a scene, only a few events fire in any one frame.
std::shared_ptr<const AnimatorController> Controller(int i) {
    nlohmann::json doc = nlohmann::json::parse(R"({
        "length": 1, "loop": true,
        "curves": [
            {"property": "position.x", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 3}, {"time": 1, "value": 0}]},
            {"property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 360}]},
            {"component": "BenchGauge", "field": "level", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}
        ]
    })");
    doc["events"] = nlohmann::json::array({{{"time", (i % 60) / 60.0 + 0.001}, {"function", "Tick"}}});
    std::vector<std::string> problems;
    auto clip = AnimationClip::FromJson(doc, "anims/gauge.anim.json", nullptr, problems);
    if (!clip) std::abort();
    return std::make_shared<AnimatorController>("gauge.controller.json",
                                                std::vector<AnimatorState>{{"Run", clip}});
}

void BM_Evaluate200Animators(benchmark::State& state) {
    Runtime runtime;
    Engine& engine = runtime.engine();
    for (int i = 0; i < kAnimators; ++i) {
        SceneObject& o = engine.CreateObject("gauge" + std::to_string(i));
        o.AddComponent<BenchGauge>();
        o.AddComponent<Animator>(Controller(i));
    }
    AnimationSystem& animation = *engine.module<AnimationSystem>();
    for (int i = 0; i < 120; ++i) animation.AnimationStage(engine, kFrame);  // reach steady state
    auto ticks = [&] {
        long n = 0;
        for (BenchGauge* g : engine.FindComponents<BenchGauge>()) n += g->ticks;
        return n;
    };
    const long ticksBefore = ticks();
    const long before = allocations.load();
    for (auto _ : state) animation.AnimationStage(engine, kFrame);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations.load() - before) / frames;
    state.counters["events/frame"] = static_cast<double>(ticks() - ticksBefore) / frames;
    state.counters["animators"] = animation.animatorCount();
}
BENCHMARK(BM_Evaluate200Animators)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// One 1/60 s frame at 48 kHz stereo from 16 voices of a 22.05 kHz clip at different pitches.
void BM_MixOneFrameOf16Voices(benchmark::State& state) {
    std::vector<float> samples(22050);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i % 100) / 100.f - 0.5f;
    auto clip = std::make_shared<AudioClip>("noise.wav", 22050, 1, std::move(samples));
    std::vector<AudioVoice> voices(16);
    for (size_t i = 0; i < voices.size(); ++i) {
        voices[i].clip = clip;
        voices[i].gain = 0.1f;
        voices[i].pitch = 0.75f + 0.05f * static_cast<float>(i);
        voices[i].loop = true;
    }
    std::vector<float> out(800 * 2);
    for (auto _ : state) {
        AudioMixer::Render(voices, out.data(), 800, 2, 48000);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneFrameOf16Voices)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sv

BENCHMARK_MAIN();
