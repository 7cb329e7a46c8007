// Building the draw list of a scene with 2,000 sprites, still and with changing orders.
// Also counts heap allocations inside the timed loop: a steady scene must make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// The replaced global operators pair malloc with free themselves; GCC cannot see that the
// pairing is whole and warns at every inlined new/delete in this file.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kSprites = 2000;
const char* const kLayers[] = {"Default_Layer", "Default", "Character_Layer", "Drag_Layer", "UI_Layer"};

struct Scene {
    sv::Runtime runtime;
    std::vector<sv::SpriteRenderer*> sprites;

    Scene() {
        sv::Random::Seed(3);
        auto sprite = std::make_shared<sv::SpriteAsset>("sprites/box.svg", "box.svg", sv::Vec2{120, 80},
                                                        100.f, sv::Vec2{0.5f, 0.2f}, sv::SpriteBorders{}, "");
        sv::Engine& e = runtime.engine();
        // Items of a few parts each under 40 groups, like props with their pieces.
        for (int g = 0; g < 40; ++g) {
            sv::SceneObject& group = e.CreateObject("group");
            group.transform().SetLocalPosition(
                {sv::Random::Range(-20.f, 20.f), sv::Random::Range(-5.f, 5.f), 0});
            for (int i = 0; i < kSprites / 40; ++i) {
                sv::SceneObject& o = e.CreateObject("part", &group);
                o.transform().SetLocalPosition(
                    {sv::Random::Range(-2.f, 2.f), sv::Random::Range(-2.f, 2.f), 0});
                o.transform().SetLocalRotation(sv::Random::Range(-30.f, 30.f));
                auto& r = o.AddComponent<sv::SpriteRenderer>();
                r.sprite = sprite;
                r.SetSortingLayerName(kLayers[sv::Random::Below(5)]);
                r.sortingOrder = sv::Random::Range(-600, 600);
                sprites.push_back(&r);
            }
        }
        Build();  // settle storage and the order
        Build();
    }
    void Build() { runtime.engine().module<sv::RenderModule>()->BuildDrawList(runtime.engine()); }
    size_t drawn() { return runtime.engine().module<sv::RenderModule>()->drawList().size(); }
};

void BM_BuildDrawList_Still(benchmark::State& state) {
    Scene s;
    const long before = gAllocations.load();
    for (auto _ : state) {
        s.Build();
        benchmark::DoNotOptimize(s.drawn());
    }
    state.counters["allocs_per_build"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["entries"] = static_cast<double>(s.drawn());
}
BENCHMARK(BM_BuildDrawList_Still)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every frame a tenth of the sprites change order and every group moves, so the list must
// be sorted again and every world transform recomputed.
void BM_BuildDrawList_Changing(benchmark::State& state) {
    Scene s;
    const long before = gAllocations.load();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = frame % 10; i < kSprites; i += 10) s.sprites[static_cast<size_t>(i)]->sortingOrder += 7;
        for (sv::SceneObject* g : s.runtime.engine().roots())
            g->transform().SetLocalPosition(g->transform().localPosition() + sv::Vec3{0.001f, 0, 0});
        s.Build();
        benchmark::DoNotOptimize(s.drawn());
    }
    state.counters["allocs_per_build"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildDrawList_Changing)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
