#include <gtest/gtest.h>

#include <algorithm>

#include "CoreWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundManager.h"

namespace sv::core_test {
namespace {

std::string Selected() {
    SceneObject* o = ItemMover::selectedItem.get();
    return o ? o->name() : "";
}

TEST(ItemMoverPick, TakesTheTopmostMarkedObjectUnderTheFinger) {
    struct Case {
        const char* what;
        Vec2 at;
        const char* picked;
    };
    const Case cases[] = {
        {"higher order wins over an earlier collider", {0.1f, 0.f}, "High"},
        {"only one under the finger", {-0.45f, 0.f}, "Low"},
        {"equal orders: first collider in query order", {3.15f, 0.f}, "TieA"},
        {"an object without a SortOrderScript does not count", {-3.f, 0.f}, "Under"},
        {"not draggable", {-6.f, 0.f}, ""},
        {"unmarked ground", {0.f, -4.f}, ""},
        {"empty space", {8.f, -2.f}, ""},
    };
    for (const Case& c : cases) {
        CoreWorld cw;
        cw.Load("pick");
        cw.w.PressFinger(0, c.at);
        cw.w.Step();
        EXPECT_EQ(Selected(), c.picked) << c.what;
        EXPECT_EQ(CameraController::stop, *c.picked != '\0') << c.what;
        cw.w.LiftFinger(0);
        cw.w.Step();
        cw.w.Advance(0.1);
        EXPECT_EQ(Selected(), "") << c.what;
        EXPECT_FALSE(CameraController::stop) << c.what;
        EXPECT_FALSE(ItemMover::instance->stop) << c.what;
    }
}

TEST(ItemMoverTap, TheDispatchTableChoosesTheKindAndTheStopOrderEndsIt) {
    struct Case {
        const char* object;
        Vec2 at;
        std::vector<std::string> onPress;
        std::vector<std::string> onLift;
    };
    const Case cases[] = {
        // Tappable and draggable: always tapped, never dragged.
        {"Bell", {6.f, 2.f}, {"Bell:DoorBell:Start"}, {"Bell:DoorBell:Stop"}},
        // A scene door is not remembered: lifting stops nothing.
        {"Door", {3.f, 2.f}, {"Door:GoToNewSceneScript:Start"}, {}},
        // Row 8 starts before row 9, but the stop order tests DoorScript first.
        {"Lamp", {0.f, 2.f}, {"Lamp:SingleAnimationScript:Start"}, {"Lamp:DoorScript:Stop"}},
        {"Switch", {-3.f, 2.f}, {"Switch:StateChangerObject:Start"}, {"Switch:StateChangerObject:Stop"}},
        // A kind that is in no row never matches: the item is dragged.
        {"Unknown", {-6.f, 2.f}, {}, {}},
    };
    for (const Case& c : cases) {
        CoreWorld cw;
        cw.Load("pick");
        cw.w.PressFinger(0, c.at);
        cw.w.Step();
        EXPECT_EQ(Calls(), c.onPress) << c.object;
        EXPECT_EQ(Selected(), c.onPress.empty() ? c.object : "") << c.object;
        // A held tap does not set the controller's stop: only drags do.
        EXPECT_EQ(ItemMover::instance->stop, c.onPress.empty()) << c.object;
        Calls().clear();
        cw.w.LiftFinger(0);
        cw.w.Step();
        EXPECT_EQ(Calls(), c.onLift) << c.object;
        EXPECT_FALSE(ItemMover::instance->tappedItem) << c.object;
    }
}

TEST(ItemMoverTap, ATapWhoseTouchWasCancelledStopsWhenTheNextTouchBegins) {
    CoreWorld cw;
    cw.Load("pick");
    cw.w.PressFinger(0, {6.f, 2.f});  // the bell
    cw.w.Step();
    EXPECT_EQ(Calls(), std::vector<std::string>{"Bell:DoorBell:Start"});
    cw.w.CancelFinger(0);
    cw.w.Step();
    EXPECT_EQ(Calls().size(), 1u);  // a cancelled touch raises nothing
    // The next touch picks up a prop: the bell's activity stops as it begins, not never.
    cw.w.PressFinger(0, {0.3f, 0.f});
    cw.w.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Bell:DoorBell:Start", "Bell:DoorBell:Stop"}));
    EXPECT_EQ(Selected(), "High");
    EXPECT_FALSE(ItemMover::instance->tappedItem);
    cw.w.LiftFinger(0);
    cw.w.Step();
    EXPECT_EQ(Calls().size(), 2u);
}

TEST(ItemMoverDrag, FollowsTheFingerScaledByHeightInsideTheBand) {
    CoreWorld cw;
    cw.Load("pick");
    SceneObject& high = cw.Obj("High");
    cw.w.PressFinger(0, {0.3f, 0.f});
    cw.w.Step();
    ASSERT_EQ(Selected(), "High");
    EXPECT_EQ(high.GetComponent<SpriteRenderer>()->sortingLayerName(), "Drag_Layer");
    struct Case {
        float fingerY, itemY, scale;
    };
    // Default limits: 0.4 at height 0 and above, 1 at -2 and below; the band is the
    // background's half height (5) around the camera.
    const Case cases[] = {{-1.f, -1.f, 0.7f}, {0.f, 0.f, 0.4f}, {-2.f, -2.f, 1.f}, {-3.f, -3.f, 1.f},
                          {1.f, 1.f, 0.4f},   {7.f, 5.f, 0.4f}, {-8.f, -5.f, 1.f}};
    for (const Case& c : cases) {
        cw.w.MoveFinger(0, {0.3f, c.fingerY});
        cw.w.Step();
        EXPECT_NEAR(high.transform().position().y, c.itemY, 1e-3f) << c.fingerY;
        EXPECT_NEAR(high.transform().position().x, 0.3f, 1e-3f) << c.fingerY;
        EXPECT_NEAR(high.transform().localScale().x, c.scale, 1e-4f) << c.fingerY;
        EXPECT_NEAR(high.transform().localScale().y, c.scale, 1e-4f) << c.fingerY;
    }
    EXPECT_EQ(cw.Obj("Main Camera").transform().position().x, 0.f);  // the pan is held
}

TEST(ItemMoverDrag, AFingerOffTheWindowLeavesTheItemAtTheEdgeOfTheBackground) {
    // The background is 30 units wide around 0; a mouse held down may leave the window far
    // past it, and a prop let go there would lie where no pan of the camera shows it.
    CoreWorld cw;
    cw.Load("pick");
    SceneObject& high = cw.Obj("High");
    cw.w.PressFinger(0, {0.3f, 0.f});
    cw.w.Step();
    ASSERT_EQ(Selected(), "High");
    for (const float x : {-40.f, -15.f, -14.f, 14.f, 15.f, 40.f}) {
        cw.w.MoveFinger(0, {x, -1.f});
        cw.w.Step();
        EXPECT_NEAR(high.transform().position().x, std::clamp(x + 0.f, -15.f, 15.f), 1e-3f) << x;
        EXPECT_NEAR(high.transform().position().y, -1.f, 1e-3f) << x;
    }
    cw.w.LiftFinger(0);
    cw.w.Advance(1.0);
    EXPECT_NEAR(high.transform().position().x, 15.f, 1e-3f);  // on the floor, at the edge
    EXPECT_TRUE(cw.Get<Interactable>("High").isOnGround);
}

TEST(ItemMoverDrag, BelowTheBackgroundOnlyACharacterIsCarried) {
    // The open character bar lowers the camera, so the band reaches below the background;
    // a prop let go down there over the floor's edge would lie under the bar.
    CoreWorld cw;
    cw.Load("pick");
    cw.Obj("Main Camera").transform().SetPosition({0.f, -3.f, -10.f});
    SceneObject& high = cw.Obj("High");
    cw.w.PressFinger(0, {0.3f, 0.f});
    cw.w.Step();
    ASSERT_EQ(Selected(), "High");
    for (const auto& [fingerY, itemY] : {std::pair{-7.f, -5.f}, {-4.5f, -4.5f}, {1.5f, 1.5f}}) {
        cw.w.MoveFinger(0, {0.3f, fingerY});
        cw.w.Step();
        EXPECT_NEAR(high.transform().position().y, itemY, 1e-3f) << fingerY;
    }
    high.SetTag(std::string(SceneNames::Tag::kCharacter));  // a character goes on down into the bar
    cw.w.MoveFinger(0, {0.3f, -7.f});
    cw.w.Step();
    EXPECT_NEAR(high.transform().position().y, -7.f, 1e-3f);
}

TEST(ItemMoverDrag, ATouchWithinFiveHundredthsOfASecondOfADropIsIgnored) {
    CoreWorld cw;
    cw.Load("pick");
    cw.Drag({0.3f, 0.f}, {0.3f, -1.f});  // lifts, and the lift frame starts the end of the drag
    cw.w.PressFinger(0, {3.15f, 0.f});
    cw.w.Step();
    EXPECT_EQ(Selected(), "High");  // still waiting for its drop
    cw.w.LiftFinger(0);
    cw.w.Step();
    cw.w.Advance(0.1);
    cw.w.PressFinger(0, {3.15f, 0.f});
    cw.w.Step();
    EXPECT_EQ(Selected(), "TieA");
}

// A finger that comes down while a let-go item waits for its drop does not carry it off: the
// drop resolves where the child let go (carried to the new finger, it could be dropped where
// nothing holds it, left in mid-air).
TEST(ItemMoverDrag, AFingerDuringTheWaitForTheDropDoesNotCarryTheItemLetGo) {
    CoreWorld cw;
    cw.Load("pick");
    SceneObject& high = cw.Obj("High");
    cw.Drag({0.3f, 0.f}, {0.3f, -1.f});
    const Vec3 letGo = high.transform().position();
    cw.w.PressFinger(0, {3.15f, 0.f});
    cw.w.Step();
    cw.w.MoveFinger(0, {3.15f, 1.f});
    cw.w.Step();
    ASSERT_EQ(Selected(), "High");  // still waiting for its drop
    EXPECT_EQ(high.transform().position(), letGo);
    cw.w.LiftFinger(0);
    cw.w.Advance(0.5);
    EXPECT_EQ(Selected(), "");
    EXPECT_NEAR(high.transform().position().x, letGo.x, 1e-4f);
    // The next drag follows its finger as before.
    const Vec2 rest = high.transform().position().xy();
    cw.w.PressFinger(0, rest);
    cw.w.Step();
    ASSERT_EQ(Selected(), "High");
    cw.w.MoveFinger(0, rest + Vec2{1.f, 0.f});
    cw.w.Step();
    EXPECT_NEAR(high.transform().position().x, rest.x + 1.f, 1e-3f);
}

TEST(ItemMoverDrag, TheItemsLoopingSoundPlaysWhileItIsCarriedAndStopsWhenItIsLetGo) {
    CoreWorld cw;
    cw.Load("pick");
    auto hum = std::make_shared<AudioClip>("audio/hum.wav", 8000, 1, std::vector<float>(8000, 0.1f));
    cw.Get<Interactable>("High").loopingSound = hum;
    const AudioSource& loop = *SoundManager::instance->loopSource;
    cw.w.PressFinger(0, {0.3f, 0.f});
    cw.w.Step();
    ASSERT_EQ(Selected(), "High");
    EXPECT_EQ(loop.clip, hum);
    EXPECT_TRUE(loop.isPlaying());
    cw.w.MoveFinger(0, {0.3f, -1.f});
    cw.w.Advance(0.5);
    EXPECT_TRUE(loop.isPlaying());  // on through the whole carry
    cw.w.LiftFinger(0);
    cw.w.Step();
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(loop.clip, nullptr);

    // A loop that took the channel during the carry is not the item's to stop.
    auto radio = std::make_shared<AudioClip>("audio/radio.wav", 8000, 1, std::vector<float>(8000, 0.1f));
    cw.w.Advance(1.0);
    cw.w.PressFinger(0, cw.Obj("High").transform().position().xy());
    cw.w.Step();
    ASSERT_EQ(Selected(), "High");
    SoundManager::instance->PlayLoop(radio);
    cw.w.LiftFinger(0);
    cw.w.Step();
    EXPECT_EQ(loop.clip, radio);
    EXPECT_TRUE(loop.isPlaying());
}

}  // namespace
}  // namespace sv::core_test

namespace sv::core_test {
namespace {

TEST(ItemMoverDrag, TakingAFallingItemAgainAndAgainLeavesNoTweenOfItBehind) {
    // A fall taken over by a new drag never completes; kept for ever, such tweens would pile
    // up for the whole scene, each one stepped every frame.
    CoreWorld cw;
    cw.Load("pick");
    SceneObject& high = cw.Obj("High");
    for (int i = 0; i < 5; ++i) {
        const Vec2 at = high.transform().position().xy() + Vec2{0.f, 0.2f};
        cw.Drag(at, {0.3f, 2.f}, 2, 0.15);  // let go high up; it is falling now
        ASSERT_GT(high.transform().position().y, -3.9f) << i;
        cw.w.PressFinger(0, high.transform().position().xy() + Vec2{0.f, 0.2f});
        cw.w.Step();
        ASSERT_EQ(Selected(), "High") << i;
        cw.w.LiftFinger(0);
        cw.w.Advance(0.1);
    }
    cw.w.Advance(1.0);
    EXPECT_TRUE(cw.Get<Interactable>("High").isOnGround);
    EXPECT_EQ(TweenSystem::CountFor(&high), 0);
}

}  // namespace
}  // namespace sv::core_test
