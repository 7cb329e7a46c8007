// Overlap-circle and downward-ray queries through the runtime (broadphase, then exact
// outlines), side by side with the same answer found by testing every collider.
//
// The scene is laid out like a play scene: a wide strip, 10 units tall and N/10 units wide,
// holding N colliders (boxes at any angle and circles, 0.2 to 0.6 units across), about one
// per square unit. Query points are random points of the strip; rays start above the strip
// and go straight down with no length limit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/HeadlessWorld.h"

// Every heap allocation of the program is counted, to show that queries make none.
namespace {
size_t gAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace sv {
namespace {

constexpr float kStripHeight = 10.f;
constexpr float kRadius = 0.1f;

struct Scene {
    explicit Scene(int n) : count(n) {
        std::mt19937 rng(12345);
        const float width = static_cast<float>(n) / kStripHeight;
        std::uniform_real_distribution<float> x(0.f, width), y(0.f, kStripHeight), size(0.2f, 0.6f),
            angle(0.f, 360.f);
        for (int i = 0; i < n; ++i) {
            std::string name = "c";
            name += std::to_string(i);  // (gcc 12 warns wrongly about "c" + std::to_string(i))
            SceneObject& o = world.Create(std::move(name));
            o.transform().SetLocalPosition({x(rng), y(rng), 0.f});
            o.transform().SetLocalRotation(angle(rng));
            if (i % 3 == 0)
                o.AddComponent<CircleCollider>().SetRadius(size(rng) * 0.5f);
            else
                o.AddComponent<BoxCollider>().SetSize({size(rng), size(rng)});
        }
        colliders = world.engine().FindComponents<Collider>();
        for (int i = 0; i < 1024; ++i) points.push_back({x(rng), y(rng)});
        Physics::SyncTransforms();
    }
    HeadlessWorld world;
    int count;
    std::vector<Collider*> colliders;
    std::vector<Vec2> points;
};

Scene& SceneOf(int n) {
    // One scene at a time: the queries go to the running world.
    static std::unique_ptr<Scene> scene;
    if (!scene || scene->count != n) {
        scene.reset();
        scene = std::make_unique<Scene>(n);
    }
    return *scene;
}

// The answer without the broadphase: every collider tested (its bounds first), then put in
// the same order.
void ScanCircle(const Scene& s, Vec2 c, float r, std::vector<Collider*>& out) {
    PhysicsWorld::current()->SyncIfMoved();
    out.clear();
    const uint32_t mask = PhysicsLayers::DefaultQueryMask();
    const Aabb2 box{{c.x - r, c.y - r}, {c.x + r, c.y + r}};
    for (Collider* col : s.colliders)
        if (col->worldShape().bounds.Intersects(box) && col->worldShape().OverlapsCircle(c, r) &&
            (PhysicsLayers::Bit(col->object().layer()) & mask) && col->isLive())
            out.push_back(col);
    std::sort(out.begin(), out.end(),
              [](auto* a, auto* b) { return a->creationOrder() < b->creationOrder(); });
}

// (Rays here go straight down, so a collider is a candidate when its bounds span the ray's x.)
void ScanRay(const Scene& s, Vec2 origin, Vec2 dir, std::vector<RayHit>& out) {
    PhysicsWorld::current()->SyncIfMoved();
    out.clear();
    const uint32_t mask = PhysicsLayers::DefaultQueryMask();
    for (Collider* col : s.colliders) {
        float d = 0.f;
        Vec2 n;
        const Aabb2& b = col->worldShape().bounds;
        if (origin.x >= b.min.x && origin.x <= b.max.x &&
            col->worldShape().Raycast(origin, dir, 1e9f, d, n) &&
            (PhysicsLayers::Bit(col->object().layer()) & mask) && col->isLive())
            out.push_back({col, origin + dir * d, n, d});
    }
    std::sort(out.begin(), out.end(), [](const RayHit& a, const RayHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->creationOrder() < b.collider->creationOrder();
    });
}

Vec2 RayStart(Vec2 p) {
    return {p.x, kStripHeight + 1.f};
}

// Both ways must agree before their speed is compared.
void CheckSameAnswers(const Scene& s) {
    static int checked = 0;
    if (checked == s.count) return;
    checked = s.count;
    std::vector<Collider*> scan, runtime;
    std::vector<RayHit> scanRay, runtimeRay;
    for (Vec2 p : s.points) {
        ScanCircle(s, p, kRadius, scan);
        Physics::OverlapCircle(p, kRadius, runtime);
        if (scan != runtime) std::abort();
        ScanRay(s, RayStart(p), {0, -1}, scanRay);
        Physics::Raycast(RayStart(p), {0, -1}, Physics::kUnlimited, runtimeRay);
        if (scanRay.size() != runtimeRay.size()) std::abort();
        for (size_t i = 0; i < scanRay.size(); ++i)
            if (scanRay[i].collider != runtimeRay[i].collider) std::abort();
    }
}

void BM_OverlapCircle_Runtime(benchmark::State& state) {
    Scene& s = SceneOf(static_cast<int>(state.range(0)));
    CheckSameAnswers(s);
    size_t i = 0, hits = 0;
    const size_t allocations = gAllocations;
    for (auto _ : state) {
        auto r = Physics::OverlapCircle(s.points[i++ & 1023], kRadius);
        hits += r.size();
        benchmark::DoNotOptimize(r.data());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs/query"] = static_cast<double>(gAllocations - allocations) / n;
    state.counters["hits/query"] = static_cast<double>(hits) / n;
}

void BM_OverlapCircle_Scan(benchmark::State& state) {
    Scene& s = SceneOf(static_cast<int>(state.range(0)));
    CheckSameAnswers(s);
    std::vector<Collider*> out;
    out.reserve(64);
    size_t i = 0;
    for (auto _ : state) {
        ScanCircle(s, s.points[i++ & 1023], kRadius, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_RayDown_Runtime(benchmark::State& state) {
    Scene& s = SceneOf(static_cast<int>(state.range(0)));
    CheckSameAnswers(s);
    size_t i = 0, hits = 0;
    const size_t allocations = gAllocations;
    for (auto _ : state) {
        auto r = Physics::Raycast(RayStart(s.points[i++ & 1023]), {0, -1});
        hits += r.size();
        benchmark::DoNotOptimize(r.data());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs/query"] = static_cast<double>(gAllocations - allocations) / n;
    state.counters["hits/query"] = static_cast<double>(hits) / n;
}

void BM_RayDown_Scan(benchmark::State& state) {
    Scene& s = SceneOf(static_cast<int>(state.range(0)));
    CheckSameAnswers(s);
    std::vector<RayHit> out;
    out.reserve(64);
    size_t i = 0;
    for (auto _ : state) {
        ScanRay(s, RayStart(s.points[i++ & 1023]), {0, -1}, out);
        benchmark::DoNotOptimize(out.data());
    }
}

// The price of following transforms: one collider moved by code before every query, so each
// query first walks every body to find what moved.
void BM_OverlapCircle_AfterAMove(benchmark::State& state) {
    Scene& s = SceneOf(static_cast<int>(state.range(0)));
    CheckSameAnswers(s);
    Transform& moved = s.colliders[0]->object().transform();
    const Vec3 home = moved.position();
    size_t i = 0;
    for (auto _ : state) {
        moved.SetPosition(home + Vec3(static_cast<float>(i & 1) * 0.01f, 0.f, 0.f));
        auto r = Physics::OverlapCircle(s.points[i++ & 1023], kRadius);
        benchmark::DoNotOptimize(r.data());
    }
    moved.SetPosition(home);
}

void Register() {
    for (int n : {1000, 10000}) {
        for (auto [name, fn] :
             {std::pair{"OverlapCircle_Runtime", &BM_OverlapCircle_Runtime},
              std::pair{"OverlapCircle_Scan", &BM_OverlapCircle_Scan},
              std::pair{"RayDown_Runtime", &BM_RayDown_Runtime}, std::pair{"RayDown_Scan", &BM_RayDown_Scan},
              std::pair{"OverlapCircle_AfterAMove", &BM_OverlapCircle_AfterAMove}}) {
            benchmark::RegisterBenchmark(name, fn)
                ->Arg(n)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(7)
                ->ReportAggregatesOnly(true)
                ->ComputeStatistics("min", [](const std::vector<double>& v) {
                    return *std::min_element(v.begin(), v.end());
                });
        }
    }
}

}  // namespace
}  // namespace sv

int main(int argc, char** argv) {
    sv::Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
