// The fire site's headless frame step while the hose sprays onto N flames (0, 50 and 200, all
// under the spray and never going out), against the same world without the site's component:
// the tank step, the pointer polling and the flames' walk are what the difference costs.
// Target: the sprayed frame allocates no more than the world without the site (counter
// "allocs", the heap allocations per frame: only one-off ones, well below 0.1) and, with 200
// flames, costs at most 50 us more in release.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "CountedAllocations.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UiImage.h"
#include "game/core/SoundManager.h"
#include "game/tappables/SoundsAndPS.h"

namespace {

std::shared_ptr<const sv::SpriteAsset> Sprite(sv::Vec2 pixels) {
    return std::make_shared<sv::SpriteAsset>("sprites/bench.svg", "bench.svg", pixels, 100.f,
                                             sv::Vec2{0.5f, 0.5f}, sv::SpriteBorders{}, "");
}

// Camera, sound service, backdrop, nozzle with its spray, gauge, jet and `flames` flames
// under the spray; the site's component only when `withSite`. The finger is down on the
// backdrop from the start.
struct Site {
    sv::HeadlessWorld w;
    sv::UiImage* gauge = nullptr;
    sv::SoundsAndPS* site = nullptr;

    Site(int flames, bool withSite) {
        sv::Log::SetEcho(false);
        sv::SceneObject& camera = w.Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0.f, 0.f, -10.f});
        camera.AddComponent<sv::Camera>();
        sv::SceneObject& sound = w.Create("SoundManager");
        sv::SceneObject& loop = w.Create("Loop", &sound);
        auto& loopSource = loop.AddComponent<sv::AudioSource>();
        loopSource.loop = true;
        sound.AddComponent<sv::SoundManager>().loopSource = &loopSource;

        sv::SceneObject& backdrop = w.Create("Backdrop");
        backdrop.AddComponent<sv::SpriteRenderer>().sprite = Sprite({1400.f, 800.f});
        sv::SceneObject& nozzle = w.Create("Nozzle");
        w.Create("Grip", &nozzle);
        w.Create("Tip", &nozzle);
        w.Create("Spray", &nozzle).AddComponent<sv::BoxCollider>().SetSize({6.f, 6.f});
        sv::SceneObject& bar = w.Create("Gauge");
        gauge = &bar.AddComponent<sv::UiImage>();
        sv::SceneObject& jet = w.Create("Jet");
        auto& jetPs = jet.AddComponent<sv::ParticleSystem>();
        jetPs.playOnAwake = false;

        const auto look = Sprite({100.f, 100.f});
        std::vector<sv::Handle<sv::SceneObject>> bubbles;
        for (int i = 0; i < flames; ++i) {
            sv::SceneObject& f = w.Create("Flame " + std::to_string(i));
            f.transform().SetPosition({-2.f + 0.02f * static_cast<float>(i), 1.f, 0.f});
            auto& r = f.AddComponent<sv::SpriteRenderer>();
            r.sprite = look;
            r.color.a = 1e6f;  // fades for ever: the walk is the same every frame
            f.AddComponent<sv::BoxCollider>();
            bubbles.emplace_back(&f);
        }
        if (withSite) {
            site = &w.Create("Site").AddComponent<sv::SoundsAndPS>();
            site->selectedItem = &nozzle;
            site->BGd = &backdrop;
            site->barImage = &bar;
            site->WaterShowerPS = &jetPs;
            site->bubbles = bubbles;
        }
        w.Step(2);
        w.PressFinger(0, {0.f, -2.f});
        w.Step(5);
    }
};

void BM_FireSiteFrame(benchmark::State& state, bool withSite) {
    Site s(static_cast<int>(state.range(0)), withSite);
    if (withSite && !s.site->spraying()) state.SkipWithError("the hose does not spray");
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        s.gauge->SetFillAmount(1.f);  // the tank never empties
        const long before = sv_bench::Allocations();
        s.w.Step();
        allocs += sv_bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK_CAPTURE(BM_FireSiteFrame, spraying, true)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FireSiteFrame, without_site, false)
    ->Arg(0)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
