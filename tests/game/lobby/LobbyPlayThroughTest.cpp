// The Lobby played through by an input script (playthrough.txt): the scene file as shipped,
// the runtime as the app runs it, checked at the moments the script's gestures have settled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LobbyWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/ScriptedInput.h"
#include "game/core/CameraController.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/Interactable.h"
#include "game/core/ItemLockLink.h"
#include "game/core/ItemMover.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SortOrderManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StoreKeys.h"
#include "game/tappables/SwitcherObject.h"

namespace sv::lobby_test {
namespace {

std::string ParentName(SceneObject& o) {
    SceneObject* p = o.transform().parent();
    return p ? p->name() : "";
}

TEST(LobbyPlayThrough, TheScriptedMinute) {
    LobbyWorld lw;
    Camera& camera = lw.camera();
    const float cameraStart = camera.position().x;
    ScriptedInput script(LoadScript("playthrough.txt"));
    auto pos = [&](const char* name) { return lw.Obj(name).transform().position(); };
    auto sprite = [&](const char* name) -> SpriteRenderer& { return lw.Get<SpriteRenderer>(name); };

    // ---- a cup dragged to a shelf rests on the nearest free point, drawn above the plank
    const Vec3 ballStart = pos("Beach Ball");
    lw.RunUntil(1.5, &script);
    SceneObject& cup = lw.Obj("Blue Cup");
    EXPECT_EQ(ParentName(cup), "Wooden Shelf Place 3");  // nearer than the free place 2
    EXPECT_NEAR(Vec3::Distance(cup.transform().position(), pos("Wooden Shelf Place 3")), 0.f, 1e-4f);
    EXPECT_EQ(sprite("Blue Cup").sortingLayerName(), "Default");
    EXPECT_GT(sprite("Blue Cup").sortingOrder, sprite("Wooden Plank").sortingOrder);
    EXPECT_TRUE(lw.Heard("audio/pickup.ogg"));
    EXPECT_TRUE(lw.Heard("audio/putdown_shelf.ogg"));
    EXPECT_EQ(lw.Obj("Desk Place 2").transform().childCount(), 0);

    // ---- a prop dropped into the bin shrinks inside it and comes back where it started
    lw.RunUntil(2.6, &script);
    SceneObject& ball = lw.Obj("Beach Ball");
    EXPECT_EQ(ParentName(ball), "Bin Point");
    const float midScale = ball.transform().localScale().x;
    EXPECT_GT(midScale, 0.f);
    EXPECT_LT(midScale, 1.f);
    // While it sinks it draws between the bin's back and its front.
    EXPECT_EQ(sprite("Beach Ball").sortingLayerName(), "Default_Layer");
    EXPECT_GT(sprite("Beach Ball").sortingOrder, sprite("Bin").sortingOrder);
    EXPECT_LT(sprite("Beach Ball").sortingOrder, sprite("Bin Front").sortingOrder);
    EXPECT_TRUE(lw.Heard("audio/bin.ogg"));
    lw.RunUntil(3.2, &script);
    EXPECT_EQ(ParentName(ball), "");
    EXPECT_NEAR(Vec3::Distance(ball.transform().position(), ballStart), 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(ball.transform().localScale().x, 1.f);
    EXPECT_TRUE(lw.Get<Interactable>("Beach Ball").isOnGround);

    // ---- a balloon let go below the ceiling rises to it and ends with order 50
    lw.RunUntil(4.2, &script);
    const float ceilingY = pos("Ceiling").y;
    const float rising = pos("Red Balloon").y;
    EXPECT_GT(rising, 0.5f);
    EXPECT_LT(rising, ceilingY);
    lw.RunUntil(5.0, &script);
    EXPECT_FLOAT_EQ(pos("Red Balloon").y, ceilingY);
    EXPECT_NEAR(pos("Red Balloon").x, -7.5f, 0.05f);  // straight up from where it was let go
    EXPECT_EQ(sprite("Red Balloon").sortingOrder, 50);

    // ---- swipes over empty floor pan the camera and stop at the background's edges
    const float bgLeft = sprite("Background").bounds().min.x;
    const float bgRight = sprite("Background").bounds().max.x;
    lw.RunUntil(5.65, &script);
    const float midSwipe = camera.position().x;
    EXPECT_LT(midSwipe, cameraStart);  // following the finger
    lw.RunUntil(5.9, &script);
    EXPECT_FLOAT_EQ(camera.ScreenToWorld(Vec2{0.f, 0.f}).x, bgLeft);
    EXPECT_FLOAT_EQ(camera.position().z, -10.f);
    lw.RunUntil(6.4, &script);
    EXPECT_GT(camera.ScreenToWorld(Vec2{0.f, 0.f}).x, bgLeft + 10.f);
    lw.RunUntil(7.0, &script);
    EXPECT_NEAR(camera.ScreenToWorld(Vec2{LobbyWorld::kWidth, 0.f}).x, bgRight, 1e-4f);
    // Nothing was carried along by the swipes.
    EXPECT_NEAR(Vec3::Distance(pos("Beach Ball"), ballStart), 0.f, 1e-4f);

    // ---- a prop dropped in the open falls to the floor and draws in front of one standing higher
    lw.RunUntil(8.2, &script);
    const float falling = pos("Watering Can").y;
    EXPECT_LT(falling, 0.4f);
    EXPECT_GT(falling, pos("Floor").y);
    lw.RunUntil(9.0, &script);
    EXPECT_FLOAT_EQ(pos("Watering Can").y, pos("Floor").y);
    EXPECT_TRUE(lw.Get<Interactable>("Watering Can").isOnGround);
    EXPECT_GT(pos("Plant").y, pos("Watering Can").y);
    EXPECT_EQ(sprite("Watering Can").sortingLayerName(), sprite("Plant").sortingLayerName());
    EXPECT_GT(sprite("Watering Can").sortingOrder, sprite("Plant").sortingOrder);

    // ---- the shaker tilts, pours and loops its sound while carried, and goes back after
    SceneObject& shaker = lw.Obj("Salt Shaker");
    const float restAngle = shaker.transform().rotation();
    lw.RunUntil(10.9, &script);
    EXPECT_NEAR(shaker.transform().rotation(), 110.f, 0.01f);
    EXPECT_TRUE(lw.Get<ParticleSystem>("Salt Grains").isEmitting());
    EXPECT_GT(lw.Get<ParticleSystem>("Salt Grains").particleCount(), 0);
    const AudioSource& loop = *SoundManager::instance->loopSource;
    EXPECT_TRUE(loop.isPlaying());
    ASSERT_TRUE(loop.clip);
    EXPECT_EQ(loop.clip->path(), "audio/shaker_loop.ogg");
    lw.RunUntil(11.4, &script);  // let go at 11.0; the drop is handled 0.05 s later
    EXPECT_NEAR(shaker.transform().rotation(), restAngle, 0.01f);
    EXPECT_FALSE(lw.Get<ParticleSystem>("Salt Grains").isEmitting());
    EXPECT_FALSE(loop.isPlaying());
    lw.RunUntil(12.0, &script);
    // It came down onto the table top, which keeps things where they land.
    EXPECT_EQ(ParentName(shaker), "Table Top");
    EXPECT_FLOAT_EQ(shaker.transform().position().y, pos("Table Top").y);
    EXPECT_TRUE(script.finished());
    // Whatever the minute wrote to the settings store is a key of the game's table.
    EXPECT_EQ(StoreKeys::Unknown(lw.w.store(), lw.w.engine()), std::vector<std::string>{});
}

// The lockout switches off every draggable of the scene (a panel would cover it) and gives
// them back as they were (the characters parked in the closed bar stay undraggable); every
// prop that can rest on the floor takes part in the depth sorting (the characters sort
// themselves among the floor items, and the hose's nozzle never rests on the floor).
TEST(LobbyPlayThrough, LockoutAndDepthSortingReachEveryDraggable) {
    LobbyWorld lw;
    lw.RunUntil(0.2);
    const std::vector<Interactable*> items = lw.w.engine().FindComponents<Interactable>();
    const auto& sorted = SortOrderManager::instance->arrayOfInteractableObjects;
    for (Interactable* item : items) {
        if (item->object().CompareTag("Balloon")) continue;  // balloons never rest on the floor
        if (item->object().CompareTag("Character") || item->object().name() == "Nozal") continue;
        const bool listed =
            std::ranges::any_of(sorted, [&](const auto& h) { return h.get() == &item->object(); });
        EXPECT_TRUE(listed) << item->object().name() << " is not depth-sorted";
    }

    std::vector<bool> before;
    for (Interactable* item : items) before.push_back(item->isAllowToDrag);
    lw.Obj("Game").CallByName("DisableInteractiveItems");
    for (Interactable* item : items) EXPECT_FALSE(item->isAllowToDrag) << item->object().name();
    const Vec3 ballStart = lw.Obj("Beach Ball").transform().position();
    lw.w.DragFinger(0, {-13.2f, -3.7f}, {-9.f, -2.f}, 4);
    lw.RunUntil(lw.time() + 1.0);
    EXPECT_FALSE(ItemMover::selectedItem);
    EXPECT_NEAR(Vec3::Distance(lw.Obj("Beach Ball").transform().position(), ballStart), 0.f, 1e-4f);

    lw.Obj("Game").CallByName("EnableInteractiveItems");
    for (size_t i = 0; i < items.size(); ++i) {
        // Characters parked in the closed bar and props still locked for coins stay put.
        const bool parked =
            items[i]->object().CompareTag("Character") || ItemLockLink::IsLocked(items[i]->object());
        EXPECT_EQ(items[i]->isAllowToDrag, before[i]) << items[i]->object().name();
        EXPECT_EQ(items[i]->isAllowToDrag, !parked) << items[i]->object().name();
    }
    EXPECT_TRUE(CameraController::instance->enabled());
    lw.w.DragFinger(0, {-13.2f, -3.7f}, {-9.f, -4.f}, 4);
    lw.RunUntil(lw.time() + 1.0);
    EXPECT_NEAR(lw.Obj("Beach Ball").transform().position().x, -9.f, 1e-3f);
}

// The radio stands on the desk and is tapped, not dragged: a tap switches its music on, with
// notes rising from it, the next tap switches both off; a drag from it carries nothing.
TEST(LobbyPlayThrough, TheRadioIsSwitchedByATap) {
    LobbyWorld lw;
    lw.RunUntil(0.2);
    SceneObject& radio = lw.Obj("Radio");
    const Vec3 start = radio.transform().position();
    ASSERT_TRUE(lw.Get<SwitcherObject>("Radio").audioSource());
    const AudioSource& music = *lw.Get<SwitcherObject>("Radio").audioSource();
    const ParticleSystem& notes = lw.Get<ParticleSystem>("Radio Notes");
    EXPECT_FALSE(music.isPlaying());
    lw.w.DragFinger(0, {-8.85f, 0.6f}, {-8.85f, 2.0f}, 4);
    lw.RunUntil(lw.time() + 0.5);
    EXPECT_FALSE(ItemMover::selectedItem);
    EXPECT_NEAR(Vec3::Distance(radio.transform().position(), start), 0.f, 1e-4f);
    EXPECT_TRUE(music.isPlaying());
    ASSERT_TRUE(music.clip);
    EXPECT_EQ(music.clip->path(), "audio/radio_loop.ogg");
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(notes.isEmitting());
    EXPECT_TRUE(lw.Heard("audio/radio_on.ogg"));
    EXPECT_FALSE(CameraController::stop);  // the hold ends with the touch

    lw.w.Tap({-8.85f, 0.6f});
    lw.RunUntil(lw.time() + 0.5);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(notes.isEmitting());
}

}  // namespace
}  // namespace sv::lobby_test
