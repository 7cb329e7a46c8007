/*
 * Drags characters between a bar, the ground, seats and other areas, and checks where they settle
 * and how they are drawn. Most tests open the scene with OpenScene, move someone with simulated
 * fingers, let time pass and then read the parent, position, sorting and pose. An empty parent
 * name stands for a character free in the scene, while slot names stand for places in the bar.
 * Each case gets a new world, since a drop changes parents, flags and sorting that later drops
 * depend on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CharactersWorld.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBarController.h"
#include "game/characters/CharacterManager.h"
#include "game/core/ItemMover.h"
#include "game/core/StoreKeys.h"

namespace sv::characters_test {
namespace {

// The scene with its bar open (0.8 s) and the hose's line shown; `beforeStart` runs between
// loading and the first frame.
void OpenScene(CharactersWorld& cw, const std::function<void(CharactersWorld&)>& beforeStart = {}) {
    cw.Load("characters");
    // The hook runs before the first frame, so a change made here is already in place when the
    // components start. A change made after OpenScene returns comes too late for that.
    if (beforeStart) beforeStart(cw);
    cw.w.Step();
    cw.w.Advance(1.0);  // the bar's closing at start-up
    cw.Get<CharacterBarController>("Bar").OpenPanel();
    cw.w.Advance(1.0);
    // A failed ASSERT returns only from this helper, not from the test that called it.
    ASSERT_TRUE(cw.Get<CharacterBarController>("Bar").isCharacterPanelOpen);
}

Vec2 At(CharactersWorld& cw, const std::string& name) {
    return cw.Obj(name).transform().position().xy();
}

// The expected end state of a drop. `at` is a world position, even when the character has become
// the child of a point.
struct Rest {
    std::string parent;
    Vec2 at;
    bool onGround;
    const char* layer;
};

TEST(Character, WhereADroppedCharacterComesToRest) {
    struct Case {
        const char* what;
        const char* who;
        Vec2 to;
        std::function<void(CharactersWorld&)> before;
        Rest rest;
    };
    const auto none = [](CharactersWorld&) {};
    // Switching off both colliders removes all ground, so that even the return to the drag start
    // finds nothing to stand on.
    const auto noGround = [](CharactersWorld& cw) {
        cw.Get<BoxCollider>("Floor").SetEnabled(false);
        cw.Get<BoxCollider>("Ledge").SetEnabled(false);
    };
    const Case cases[] = {
        {"on the ground in the open: stays",
         "Dan",
         {1.f, -2.8f},
         none,
         {"", {1.f, -2.8f}, true, "Default_Layer"}},
        {"mid-air over a ledge: falls to the nearest ground",
         "Dan",
         {2.f, 2.5f},
         none,
         {"", {2.f, 1.5f}, true, "Default_Layer"}},
        {"mid-air over the floor only", "Dan", {-1.f, 0.f}, none, {"", {-1.f, -3.f}, true, "Default_Layer"}},
        {"on a seat: nearest free point",
         "Dan",
         {-4.7f, -1.f},
         none,
         {"BenchP1", {-5.f, -1.f}, false, "Default_Layer"}},
        {"on an area without points: stays inside it",
         "Dan",
         {-2.1f, 0.5f},
         none,
         {"Mat", {-2.1f, 0.5f}, false, "Default_Layer"}},
        {"from the scene onto nothing: back to the drag start, resolved again",
         "Dan",
         {6.f, 2.f},
         none,
         {"", {-2.f, -3.f}, true, "Default_Layer"}},
        // It stays at the drag start, drawn among the scene's things, its ground flag as it was.
        {"from the scene onto nothing, nothing at the drag start either",
         "Dan",
         {6.f, 2.f},
         noGround,
         {"", {-2.f, -3.f}, true, "Default_Layer"}},
        {"back onto its own spot", "Dan", {-2.f, -3.f}, none, {"", {-2.f, -3.f}, true, "Default_Layer"}},
        {"onto its own hand, which it listed",
         "Dan",
         {-1.f, 0.f},
         [](CharactersWorld& cw) {
             // This moves the arm so that the character's own hand is within reach of the drop.
             // The expected rest is the same as for the plain fall from (-1, 0), so his own hand
             // must not count as a place to put him.
             cw.Part("Dan", "LeftArm_3").transform().SetLocalPosition({0.6f, -1.f, 0.f});
         },
         {"", {-1.f, -3.f}, true, "Default_Layer"}},
        {"into the bin: sits at its point, not swallowed",
         "Dan",
         {7.f, 0.f},
         none,
         {"BinP", {7.f, 0.f}, false, "Default_Layer"}},
        {"from the bar onto nothing: back to the nearest free standing point",
         "Ann",
         {6.f, 2.f},
         none,
         {"Slot3", {4.f, -6.f}, false, "Character_Layer"}},
        {"from the bar onto another character's hand: not taken, stands on the floor",
         "Ann",
         {-2.6f, -2.8f},
         none,
         {"", {-2.6f, -2.8f}, true, "Default_Layer"}},
    };
    for (const Case& c : cases) {
        CharactersWorld cw;
        OpenScene(cw);
        c.before(cw);
        // The drag begins at the character's current position, which differs by case: in the scene
        // for Dan, in the bar for Ann.
        cw.w.DragFinger(0, At(cw, c.who), c.to, 6);
        // Falls and returns take time, so positions are read only after they have ended.
        cw.w.Advance(0.8);
        SceneObject& o = cw.Obj(c.who);
        EXPECT_EQ(cw.ParentOf(c.who), c.rest.parent) << c.what;
        EXPECT_NEAR(o.transform().position().x, c.rest.at.x, 1e-3f) << c.what;
        EXPECT_NEAR(o.transform().position().y, c.rest.at.y, 1e-3f) << c.what;
        EXPECT_EQ(o.GetComponent<CharacterManager>()->isOnGround, c.rest.onGround) << c.what;
        EXPECT_EQ(o.GetComponent<SpriteRenderer>()->sortingLayerName(), c.rest.layer) << c.what;
        // Parked it has the bar's size; elsewhere it keeps the size the drag gave it.
        if (std::string(c.rest.layer) == "Character_Layer") {
            // The comparison is exact because the parked scale is a set value and not the result
            // of a calculation.
            EXPECT_EQ(o.transform().localScale().x, 0.7f) << c.what;
        }
        EXPECT_TRUE(cw.NothingLeftHanging()) << c.what;
    }
}

// The sorting order grows as y falls, so a lower character is drawn in front. For y = -3 the
// formula gives |540 + 30| = 570, for y = -3.2 it gives 572. On a shared spot the newcomer's own
// 570 is added to the other's highest, 571, which makes 1141.
TEST(Character, OnTheGroundItIsSortedByHeightAndInFrontOfACharacterOnTheSameSpot) {
    struct Case {
        const char* what;
        Vec2 to;  // where Ben is let go; Dan stands at (-2, -3)
        int lowest;
    };
    // 1080 pixels high: |540 - trunc(10 y)|; Dan's sprites are then 570 and 571.
    const Case cases[] = {
        {"on Dan's spot (within 0.1)", {-1.95f, -3.f}, 571 + 570},
        {"0.3 away", {-1.7f, -3.f}, 570},
        {"lower down, alone", {3.f, -3.2f}, 572},
    };
    for (const Case& c : cases) {
        CharactersWorld cw;
        OpenScene(cw);
        // Dan is dropped on the spot where he already stands, since it is the drop that gives him
        // his order. Without it Ben would have no sorted neighbour to be compared with.
        cw.w.DragFinger(0, At(cw, "Dan"), {-2.f, -3.f}, 2);  // Dan is sorted where he stands
        cw.w.Advance(0.2);
        ASSERT_EQ(cw.Get<SpriteRenderer>("Dan").sortingOrder, 570) << c.what;
        cw.w.DragFinger(0, At(cw, "Ben"), c.to, 6);
        cw.w.Advance(0.2);
        EXPECT_EQ(cw.Get<CharacterManager>("Ben").GetLowesetSortingOrder(), c.lowest) << c.what;
        EXPECT_EQ(cw.Get<CharacterManager>("Ben").GetHighestSortingOrder(), c.lowest + 1) << c.what;
        EXPECT_EQ(cw.Get<SpriteRenderer>("Ben").sortingLayerName(), "Default_Layer") << c.what;
    }
}

TEST(Character, ASeatPlaysItsClipOnTheCharacterAndAnnouncesItOnArrival) {
    CharactersWorld cw;
    OpenScene(cw);
    cw.w.DragFinger(0, At(cw, "Dan"), {-6.9f, -1.f}, 6);
    // After this short wait the parent, the message and the clip are already set, while the exact
    // position is read only after a further 0.3 s.
    cw.w.Advance(0.06);
    EXPECT_TRUE(cw.w.Logged("Object is dragged inside an area"));
    EXPECT_EQ(cw.ParentOf("Dan"), "BenchP0");
    EXPECT_EQ(cw.Get<Animator>("Dan").currentStateName(), "Sit");
    cw.w.Advance(0.3);
    // The drop at x = -6.9 is 0.1 from the seat's point at -7, so the character is drawn the last
    // bit onto it.
    EXPECT_EQ(At(cw, "Dan"), Vec2(-7.f, -1.f));
    EXPECT_EQ(cw.Get<CharacterManager>("Dan").GetLowesetSortingOrder(), 100);
    EXPECT_EQ(cw.Get<SpriteRenderer>("Dan").sortingLayerName(), "Default_Layer");
    EXPECT_EQ(cw.Get<CharacterManager>("Dan").lastInteractedWithObject.get(), &cw.Obj("Bench"));
    // Taken up again, the standing pose plays.
    cw.w.DragFinger(0, At(cw, "Dan"), {1.f, -2.8f}, 4);
    // The pose is checked after the drop on the floor, so the sitting clip must not linger once
    // the seat is left.
    cw.w.Advance(0.1);
    EXPECT_EQ(cw.Get<Animator>("Dan").currentStateName(), "Stand");
}

TEST(Character, WhileSomethingOnItPlaysAnAnimationItOnlySettlesOnTheGround) {
    CharactersWorld cw;
    OpenScene(cw);
    cw.Get<CharacterManager>("Dan").isAllowToChangeAnimation = false;
    cw.w.DragFinger(0, At(cw, "Dan"), {-4.7f, -1.f}, 6);
    cw.w.Advance(0.8);
    EXPECT_EQ(cw.ParentOf("Dan"), "");
    // The drop point is the one that leads to BenchP1 in the table above. With animation changes
    // barred the seat is passed over and he falls straight down, keeping x = -4.7.
    EXPECT_EQ(At(cw, "Dan"), Vec2(-4.7f, -3.f));
    EXPECT_TRUE(cw.Get<CharacterManager>("Dan").isOnGround);
    EXPECT_FALSE(cw.w.Logged("Object is dragged inside an area"));
}

TEST(Character, BackToTheBarItsHeldThingsGoHomeAndAnEmptyHandSlotIsSkipped) {
    CharactersWorld cw;
    // Eve's left arm is inactive at start, so her slot 0 stays empty.
    OpenScene(cw, [](CharactersWorld& w) { w.Part("Eve", "LeftArm_3").SetActive(false); });
    // Ann holds the cup.
    SceneObject& cup = cw.Obj("Cup");
    // The cup is put into the hand directly instead of being dragged there, so the test depends
    // only on what happens to held things on the way back to the bar.
    cup.transform().SetParent(&cw.Part("Ann", "LeftArm_3/LeftHand/LeftHandP"), false);
    cup.transform().SetLocalPosition({});
    CharacterManager& eve = cw.Get<CharacterManager>("Eve");
    EXPECT_FALSE(eve.arrayOfHands[0]);
    // Five seconds is much longer than the rest of the test, so the call cannot have run by the
    // end; if it is no longer pending, it was cancelled.
    eve.CallLater("GetActiveDressNumber", 5.f);

    cw.w.DragFinger(0, At(cw, "Ann"), {6.f, 2.f}, 6);
    cw.w.Advance(0.1);
    cw.w.DragFinger(0, At(cw, "Eve"), {6.f, 2.5f}, 6);
    cw.w.Advance(0.6);
    EXPECT_EQ(cw.ParentOf("Ann"), "Slot3");
    EXPECT_EQ(cw.ParentOf("Eve"), "Slot4");  // the free point nearest to where it was let go
    EXPECT_TRUE(cw.Get<CharacterManager>("Ann").isInCharacterBar);
    EXPECT_EQ(cw.ParentOf("Cup"), "");
    // The cup ends at its own place in the scene, without a parent, and does not travel into the
    // bar with Ann.
    EXPECT_EQ(cup.transform().position(), Vec3(0.f, -2.9f, 0.f));
    EXPECT_FALSE(eve.IsCallLaterPending("GetActiveDressNumber"));
    EXPECT_TRUE(cw.NothingLeftHanging());
}

TEST(Character, DressChangesLeaveOneDressOnAndTheTwoKeys) {
    CharactersWorld cw;
    OpenScene(cw);
    CharacterManager& dan = cw.Get<CharacterManager>("Dan");
    dan.ChangeMyDressTo(7);  // no such dress: nothing is hidden and nothing stored
    EXPECT_TRUE(cw.Part("Dan", "DefaultDress").activeSelf());
    EXPECT_FALSE(cw.w.store().HasKey(StoreKeys::DressChanged("Dan")));
    dan.ChangeMyDressTo(1);
    dan.ChangeMyDressTo(0);
    EXPECT_FALSE(cw.Part("Dan", "DefaultDress").activeSelf());
    EXPECT_TRUE(cw.Part("Dan", "Dress0").activeSelf());
    EXPECT_FALSE(cw.Part("Dan", "Dress1").activeSelf());
    // The keys are written out here instead of built with StoreKeys, so a change to their format,
    // which would orphan values already saved, fails the test.
    EXPECT_EQ(cw.w.store().GetInt("DanDressChanged"), 1);
    EXPECT_EQ(cw.w.store().GetInt("DanDressIndex"), 0);
    // The call refreshes currentDressNumber from what is worn, so the field is read only after it.
    // The trousers below work the same way.
    dan.GetActiveDressNumber();
    EXPECT_EQ(dan.currentDressNumber, 0);
    dan.ChangeMyPantTo(1);
    EXPECT_FALSE(cw.Part("Dan", "Pants0").activeSelf());
    EXPECT_TRUE(cw.Part("Dan", "Pants1").activeSelf());
    dan.GetActivePantNumber();
    EXPECT_EQ(dan.currentPantNumber, 1);
}

TEST(Character, TwoFingersOnTwoCharactersMoveOnlyTheFirst) {
    CharactersWorld cw;
    OpenScene(cw);
    const Vec2 ben = At(cw, "Ben");
    cw.w.PressFinger(0, At(cw, "Dan"));
    cw.w.Step();
    cw.w.PressFinger(1, ben);
    cw.w.Step();
    cw.w.MoveFinger(0, {1.f, -2.8f});
    cw.w.MoveFinger(1, {3.f, 0.f});
    cw.w.Step();
    // The second finger is lifted first, while Dan is still held. Its release must neither drop
    // Dan nor move Ben out of his slot.
    cw.w.LiftFinger(1);
    cw.w.Step();
    cw.w.LiftFinger(0);
    cw.w.Advance(0.6);
    EXPECT_EQ(At(cw, "Dan"), Vec2(1.f, -2.8f));
    EXPECT_EQ(cw.ParentOf("Ben"), "Slot1");
    EXPECT_TRUE(cw.NothingLeftHanging());
}

}  // namespace
}  // namespace sv::characters_test
