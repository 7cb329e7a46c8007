// One pick-drag-drop of an item in a play scene with 500 colliders, 100 of them items resting
// on the ground and sorted by height. Reports the touch-begin pick (query, topmost choice,
// drag start) and the drop resolution of an item let go half over the ground (queries, height
// sorting and the ground pass over the 100 items), each timed on its own, and the whole gesture
// through real frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/assets/SpriteAsset.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/MainScript.h"
#include "game/core/SortOrderManager.h"
#include "game/core/SortOrderScript.h"

namespace {

using Clock = std::chrono::steady_clock;

std::shared_ptr<const sv::SpriteAsset> Sprite(sv::Vec2 pixels) {
    return std::make_shared<sv::SpriteAsset>("sprites/bench.svg", "bench.svg", pixels, 100.f,
                                             sv::Vec2{0.5f, 0.5f}, sv::SpriteBorders{}, "");
}

// The scene: camera with the ground sorter, dispatcher and controller, a floor, 100 ground
// items with two sprites each, and 399 pieces of scenery with colliders around them.
struct Scene {
    sv::HeadlessWorld w;
    sv::SceneObject* item = nullptr;  // the one that is picked and dropped
    sv::Vec2 itemStart{0.2f, -3.3f};

    Scene() {
        sv::Log::SetEcho(false);
        sv::SceneObject& camera = w.Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0.f, 0.f, -10.f});
        camera.AddComponent<sv::Camera>();
        sv::SortOrderManager& sorter = camera.AddComponent<sv::SortOrderManager>();
        camera.AddComponent<sv::CameraController>();

        sv::SceneObject& bg = w.Create("Background");
        bg.AddComponent<sv::SpriteRenderer>().sprite = Sprite({3000.f, 1000.f});
        sv::SceneObject& main = w.Create("Main");
        main.AddComponent<sv::MainScript>().bgTransform = &bg;
        main.AddComponent<sv::ItemMover>();

        sv::SceneObject& floor = w.Create("Floor");
        floor.SetTag("Ground");
        floor.transform().SetPosition({0.f, -4.f, 0.f});
        floor.AddComponent<sv::BoxCollider>().SetSize({30.f, 1.f});

        const auto box = Sprite({100.f, 100.f});
        for (int i = 0; i < 100; ++i) {
            sv::SceneObject& o = w.Create("Item " + std::to_string(i));
            const float x = -14.f + 0.28f * static_cast<float>(i);
            const float y = -3.3f + 0.5f * static_cast<float>(i % 5);
            o.transform().SetPosition({x, y, 0.f});
            auto& sprite = o.AddComponent<sv::SpriteRenderer>();
            sprite.sprite = box;
            sprite.sortingOrder = i;
            sv::SceneObject& part = w.Create("Part", &o);
            part.AddComponent<sv::SpriteRenderer>().sprite = box;
            o.AddComponent<sv::BoxCollider>().SetSize({0.6f, 0.6f});
            o.AddComponent<sv::SortOrderScript>();
            o.AddComponent<sv::Interactable>().isOnGround = true;
            sorter.arrayOfInteractableObjects.emplace_back(&o);
        }
        for (int i = 0; i < 399; ++i) {
            sv::SceneObject& o = w.Create("Scenery " + std::to_string(i));
            o.transform().SetPosition(
                {-14.5f + 0.0725f * static_cast<float>(i), -2.5f + static_cast<float>(i % 7), 0.f});
            o.AddComponent<sv::BoxCollider>().SetSize({0.5f, 0.5f});
        }
        item = w.engine().FindObject("Item 51");
        item->transform().SetPosition({itemStart.x, itemStart.y, 0.f});
        w.Step(3);  // every "before the first frame" has run and the ground is sorted
    }

    sv::Vec3 ScreenOfItem() {
        const sv::Vec2 s = sv::Camera::main()->WorldToScreen(item->transform().position().xy());
        return {s.x, s.y, 0.f};
    }

    // Back to idle: the item rests where it started, nothing is held.
    void Idle() {
        sv::ItemMover::selectedItem.reset();
        sv::ItemMover::instance->stop = false;
        sv::CameraController::stop = false;
        item->transform().SetPosition({itemStart.x, itemStart.y, 0.f});
        item->transform().SetLocalScale({1.f, 1.f, 1.f});
    }
};

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_TouchBeginPick(benchmark::State& state) {
    Scene scene;
    sv::ItemMover& mover = *sv::ItemMover::instance;
    for (auto _ : state) {
        const sv::Vec3 at = scene.ScreenOfItem();
        const auto t0 = Clock::now();
        mover.OnTouchBegin(at);
        const auto t1 = Clock::now();
        if (sv::ItemMover::selectedItem.get() != scene.item) state.SkipWithError("the item was not picked");
        state.SetIterationTime(Seconds(t0, t1));
        scene.Idle();
    }
}
BENCHMARK(BM_TouchBeginPick)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DropResolution(benchmark::State& state) {
    Scene scene;
    sv::Interactable& item = *scene.item->GetComponent<sv::Interactable>();
    for (auto _ : state) {
        // Let go half over the floor: it rests there, sorted by height, and the ground pass
        // renumbers every ground item.
        scene.item->transform().SetPosition({scene.itemStart.x, -3.6f, 0.f});
        item.isOnGround = false;
        const auto t0 = Clock::now();
        item.InteractedWith();
        const auto t1 = Clock::now();
        if (!item.isOnGround) state.SkipWithError("the item did not come to rest on the ground");
        state.SetIterationTime(Seconds(t0, t1));
    }
}
BENCHMARK(BM_DropResolution)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole gesture through the frame: press, four moves, lift and the 0.05 s end of the drag
// (nine frames of 1/60 s), everything else in the scene stepping too.
void BM_PickDragDropFrames(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        const sv::Vec2 from = scene.item->transform().position().xy();
        scene.w.DragFinger(0, from, {from.x + 0.5f, -3.6f}, 4);
        scene.w.Step(4);
        if (sv::ItemMover::selectedItem || sv::ItemMover::instance->stop)
            state.SkipWithError("the drop did not end");
        scene.Idle();
    }
}
BENCHMARK(BM_PickDragDropFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
