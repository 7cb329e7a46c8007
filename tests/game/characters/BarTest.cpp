/*
 * Tests the character bar: opening and closing, scrolling, parking characters in its slots, and
 * turning away what it cannot take. The tests load the "characters" scene, usually open the bar
 * first, then steer one simulated finger and read back parents, positions and flags. Opening and
 * closing take time, so the clock must be advanced before the outcome is checked. The bar is
 * brought into view by moving the camera down, so touches on it lie near y = -6 in world units.
 * Two pieces of state are static and shared beyond a single object: CameraController::stop and
 * ItemMover::selectedItem.
 */
#include <gtest/gtest.h>

#include <string>

#include "CharactersWorld.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiButton.h"
#include "game/characters/AttacherObjects.h"
#include "game/characters/CharacterBarController.h"
#include "game/characters/CharacterManager.h"
#include "game/core/CameraController.h"
#include "game/core/ItemMover.h"

namespace sv::characters_test {
namespace {

void OpenScene(CharactersWorld& cw) {
    cw.Load("characters");
    cw.w.Step();
    cw.w.Advance(1.0);
    cw.Get<CharacterBarController>("Bar").OpenPanel();
    // One second outlasts the 0.8 s opening, so callers start with a bar at rest.
    cw.w.Advance(1.0);
    // A failed ASSERT leaves only this helper; the calling test records the failure and carries
    // on.
    ASSERT_TRUE(cw.Get<CharacterBarController>("Bar").isCharacterPanelOpen);
}

Vec2 At(CharactersWorld& cw, const std::string& name) {
    return cw.Obj(name).transform().position().xy();
}

float BarX(CharactersWorld& cw) {
    // Scrolling changes the bar's local x, which is 0 when the bar is centred.
    return cw.Obj("Bar").transform().localPosition().x;
}

std::string Arrows(CharactersWorld& cw) {
    // The left arrow comes first and "-" stands for a hidden one: "LR" between the limits, "-R" at
    // the maximum, "L-" at the minimum.
    return std::string(cw.Obj("LeftArrow").activeSelf() ? "L" : "-") +
           (cw.Obj("RightArrow").activeSelf() ? "R" : "-");
}

TEST(Bar, StartsClosedAndOpensInEightTenthsOfASecond) {
    CharactersWorld cw;
    cw.Load("characters");
    cw.w.Step();
    CharacterBarController& bar = cw.Get<CharacterBarController>("Bar");
    EXPECT_EQ(bar.panelHeight, 2.f);
    EXPECT_NEAR(cw.Obj("Bar").transform().position().y, -6.f, 1e-4f);  // just below the play area
    // The bar is switched off while closed, and its characters are shrunk to 0.1 and cannot be
    // dragged.
    cw.w.Advance(0.9);
    EXPECT_FALSE(cw.Obj("Bar").activeSelf());
    EXPECT_NEAR(cw.Obj("Ann").transform().localScale().x, 0.1f, 1e-4f);
    EXPECT_FALSE(cw.Get<CharacterManager>("Ann").isAllowToDrag);
    EXPECT_FALSE(CameraController::stop);

    ASSERT_TRUE(cw.Get<UiButton>("Toggle").Click());
    EXPECT_TRUE(cw.Obj("Bar").activeSelf());
    EXPECT_FALSE(cw.Get<UiButton>("Toggle").interactable);
    // Halfway through the 0.8 s move both stop flags are set. The next 0.4 s brings the total to
    // 0.9 s, past its end.
    cw.w.Advance(0.5);
    EXPECT_TRUE(CameraController::stop);
    EXPECT_TRUE(bar.stop);
    cw.w.Advance(0.4);
    EXPECT_FALSE(bar.stop);
    EXPECT_TRUE(bar.isCharacterPanelOpen);
    EXPECT_TRUE(cw.Get<UiButton>("Toggle").interactable);
    // The camera moves and the bar does not, so the bar's y is -6 before and after. With 5 units
    // of view on either side of the camera, the view's lower edge goes from -5 to -7, and the bar,
    // 2 high, fills -7 to -5.
    EXPECT_NEAR(cw.Obj("Main Camera").transform().position().y, -2.f, 1e-4f);
    EXPECT_NEAR(cw.Obj("Bar").transform().position().y, -6.f, 1e-4f);  // at the bottom of the view
    EXPECT_NEAR(cw.Obj("Toggle").transform().localPosition().y, 2.f, 1e-4f);
    EXPECT_NEAR(cw.Obj("Ann").transform().localScale().x, 0.7f, 1e-4f);
    EXPECT_TRUE(cw.Get<CharacterManager>("Ann").isAllowToDrag);
    EXPECT_FALSE(cw.Part("Ann", "LeftArm_3/LeftHand").activeSelf());
    EXPECT_FALSE(CameraController::stop);
}

TEST(Bar, ScrollingFollowsTheFingerWithinItsLimitsAndTheArrowsSayWhereItIs) {
    struct Case {
        const char* what;
        Vec2 from, to;
        float x;
        const char* arrows;
    };
    // A 30-unit bar in a view 17.8 wide: its local x may go from -6.11 to 6.11.
    const float limit = 15.f - 5.f * 1920.f / 1080.f;
    // The bar moves as far as the finger does: -6 to -4 gives 2. A drag of 20 units is cut to 15 -
    // 8.89 = 6.11, where the bar's end meets the view's edge and the arrow on that side goes out.
    // In the last case the touch starts above the bar's top edge at -5, so nothing scrolls
    // although the finger ends on the bar.
    const Case cases[] = {
        {"a little to the right", {-6.f, -6.5f}, {-4.f, -6.5f}, 2.f, "LR"},
        {"far right: at the maximum", {-6.f, -6.5f}, {14.f, -6.5f}, limit, "-R"},
        {"far left: at the minimum", {6.f, -6.5f}, {-14.f, -6.5f}, -limit, "L-"},
        {"a touch that starts above the bar", {-6.f, -4.5f}, {0.f, -6.5f}, 0.f, "LR"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so every drag starts from a centred bar.
        CharactersWorld cw;
        OpenScene(cw);
        cw.w.DragFinger(0, c.from, c.to, 8);
        EXPECT_NEAR(BarX(cw), c.x, 1e-3f) << c.what;
        EXPECT_EQ(Arrows(cw), c.arrows) << c.what;
        EXPECT_TRUE(cw.NothingLeftHanging()) << c.what;
    }
}

TEST(Bar, ACharacterCarriedAlongTheBarMakesTheOthersStepAsideOneSlotAtATime) {
    CharactersWorld cw;
    OpenScene(cw);
    // Ann (slot 0), Ben (1) and Eve (2) are parked; Ann is taken along the bar.
    cw.w.PressFinger(0, At(cw, "Ann"));
    cw.w.Step();
    // Slots stand 4 units apart, with Slot0 at x = -8. At -4 the finger is over Ben's Slot1, so he
    // moves into Slot0, which Ann has left.
    cw.w.MoveFinger(0, {-4.f, -6.f});
    cw.w.Step();
    EXPECT_EQ(cw.ParentOf("Ben"), "Slot0");
    // Re-parented where it stood (4 units from its new point), it has begun to slide.
    EXPECT_GT(cw.Obj("Ben").transform().localPosition().x, 2.f);
    EXPECT_LT(cw.Obj("Ben").transform().localPosition().x, 4.f);
    cw.w.Advance(0.3);
    EXPECT_EQ(cw.Obj("Ben").transform().localPosition().x, 0.f);
    // Now over Slot2: Eve moves into Slot1, which Ben has left.
    cw.w.MoveFinger(0, {0.f, -6.f});
    cw.w.Step();
    EXPECT_EQ(cw.ParentOf("Eve"), "Slot1");
    // Slot4 is empty, so nobody has to move. Slots 2 and 3 stay free, and Ann is parked where she
    // is let go, not in the first gap.
    cw.w.MoveFinger(0, {8.f, -6.f});
    cw.w.Step();
    EXPECT_EQ(cw.ParentOf("Ben"), "Slot0");
    EXPECT_EQ(cw.ParentOf("Eve"), "Slot1");
    EXPECT_NEAR(BarX(cw), 0.f, 1e-4f);  // the bar does not scroll under a carried character
    cw.w.LiftFinger(0);
    cw.w.Advance(0.5);
    EXPECT_EQ(cw.ParentOf("Ann"), "Slot4");
    EXPECT_EQ(cw.Obj("Ann").transform().localPosition(), Vec3(0.f, 0.f, 0.f));
    EXPECT_TRUE(cw.NothingLeftHanging());
}

TEST(Bar, ACharacterLetGoOnTheBarIsParkedWithItsHandsEmptiedAndHidden) {
    CharactersWorld cw;
    OpenScene(cw);
    // Dan holds the cup in his left hand and the nozzle in his right.
    SceneObject& cup = cw.Obj("Cup");
    // The cup is put in the hand by re-parenting alone, while the nozzle below gets there by a
    // real drag. Parking must empty the hands in both cases.
    cup.transform().SetParent(&cw.Part("Dan", "LeftArm_3/LeftHand/LeftHandP"), false);
    cup.transform().SetLocalPosition({});
    cw.w.DragFinger(0, At(cw, "Nozal"), cw.Part("Dan", "RightArm_3/RightHand").transform().position().xy(),
                    4);
    cw.w.Advance(0.4);
    ASSERT_EQ(cw.ParentOf("Nozal"), "RightHandP");

    // The release point is a little off Slot3's centre at x = 4; Dan must still end exactly on the
    // slot.
    cw.w.DragFinger(0, At(cw, "Dan"), {4.2f, -6.2f}, 8);
    EXPECT_EQ(cw.ParentOf("Dan"), "Slot3");
    EXPECT_EQ(cw.Obj("Dan").transform().localPosition(), Vec3(0.f, 0.f, 0.f));
    // The same size as the other characters have in an open bar.
    EXPECT_EQ(cw.Obj("Dan").transform().localScale(), Vec3(0.7f, 0.7f, 1.f));
    EXPECT_EQ(cw.Get<SpriteRenderer>("Dan").sortingLayerName(), "Character_Layer");
    EXPECT_TRUE(cw.Get<CharacterManager>("Dan").isInCharacterBar);
    EXPECT_FALSE(cw.Get<CharacterManager>("Dan").isOnGround);
    EXPECT_FALSE(cw.Part("Dan", "LeftArm_3/LeftHand").activeSelf());
    EXPECT_FALSE(cw.Part("Dan", "RightArm_3/RightHand").activeSelf());
    EXPECT_EQ(cw.ParentOf("Cup"), "");
    // Read with no Advance after the drag: the cup is home at once, while the nozzle needs the
    // time given below.
    EXPECT_EQ(cup.transform().position(), Vec3(0.f, -2.9f, 0.f));
    // The nozzle glides home on the way of its own, and the line is put down.
    EXPECT_EQ(cw.ParentOf("Nozal"), "Reel");
    cw.w.Advance(0.3);
    EXPECT_EQ(cw.Obj("Nozal").transform().localPosition(), Vec3(0.5f, 0.f, 0.f));
    EXPECT_EQ(cw.Get<LineRenderer>("Thread 1(Clone)").sortingLayerName(), "Default_Layer");
    // Both may be dragged again from where they are at home.
    EXPECT_TRUE(cw.Get<Interactable>("Cup").isAllowToDrag);
    EXPECT_TRUE(cw.Get<AttacherObjects>("Nozal").isAllowToDrag);
    EXPECT_TRUE(cw.NothingLeftHanging());
}

TEST(Bar, APropLetGoOnTheBarGoesHome) {
    CharactersWorld cw;
    OpenScene(cw);
    // Beside the bar's left end too (the finger off the window), below the play area.
    cw.w.DragFinger(0, At(cw, "Cup"), {-17.f, -6.f}, 6);
    EXPECT_EQ(cw.ParentOf("Cup"), "");
    EXPECT_EQ(cw.Obj("Cup").transform().position(), Vec3(0.f, -2.9f, 0.f));
    cw.w.Advance(0.2);
    // This time the cup is let go on the bar itself, between the first two slots. Slots are for
    // characters, so it goes home just the same.
    cw.w.DragFinger(0, At(cw, "Cup"), {-6.f, -6.f}, 6);
    EXPECT_EQ(cw.ParentOf("Cup"), "");
    EXPECT_EQ(cw.Obj("Cup").transform().position(), Vec3(0.f, -2.9f, 0.f));
    cw.w.Advance(0.2);
    EXPECT_TRUE(cw.NothingLeftHanging());
}

TEST(Bar, AFullBarShiftsNobodyAndSendsACharacterLetGoOnItBack) {
    CharactersWorld cw;
    OpenScene(cw);
    CharacterBarController& bar = cw.Get<CharacterBarController>("Bar");
    // Only the list of standing points is cut; the other slot objects stay in the scene. With all
    // three points taken there is no free one to shift anybody into.
    bar.arrayOfStandingPoints.resize(3);  // Ann, Ben and Eve fill it
    cw.w.PressFinger(0, At(cw, "Dan"));
    cw.w.Step();
    // Over Ann's slot. With a free point she would step aside here.
    cw.w.MoveFinger(0, {-8.f, -6.f});
    cw.w.Step();
    cw.w.LiftFinger(0);
    cw.w.Advance(0.6);
    EXPECT_EQ(cw.ParentOf("Ann"), "Slot0");
    EXPECT_EQ(cw.ParentOf("Ben"), "Slot1");
    // One child means that Dan was not put on top of Ann.
    EXPECT_EQ(cw.Obj("Slot0").transform().childCount(), 1);
    EXPECT_EQ(cw.ParentOf("Dan"), "");
    EXPECT_EQ(At(cw, "Dan"), Vec2(-2.f, -3.f));
    EXPECT_TRUE(cw.Get<CharacterManager>("Dan").isOnGround);
    EXPECT_TRUE(cw.NothingLeftHanging());
}

TEST(Bar, TheToggleWhileACharacterIsCarriedParksItThenCloses) {
    CharactersWorld cw;
    OpenScene(cw);
    cw.w.PressFinger(0, At(cw, "Dan"));
    cw.w.Step();
    cw.w.MoveFinger(0, {4.f, -6.f});
    cw.w.Step();
    // The finger is still down. The toggle has to finish the carry itself, parking Dan in the slot
    // under the finger and clearing the shared selection before the bar closes.
    ASSERT_TRUE(cw.Get<UiButton>("Toggle").Click());
    EXPECT_EQ(cw.ParentOf("Dan"), "Slot3");
    EXPECT_FALSE(ItemMover::selectedItem);
    cw.w.Advance(0.9);
    // Lifting the finger after the bar has closed must change nothing, since it no longer carries
    // anything.
    cw.w.LiftFinger(0);
    cw.w.Advance(0.2);
    EXPECT_FALSE(cw.Obj("Bar").activeSelf());
    EXPECT_FALSE(cw.Get<CharacterBarController>("Bar").isCharacterPanelOpen);
    // Dan shrinks with the others, although he was parked only as the closing began.
    EXPECT_NEAR(cw.Obj("Dan").transform().localScale().x, 0.1f, 1e-4f);
    EXPECT_TRUE(cw.NothingLeftHanging());
}

TEST(Bar, TheTogglePressedAgainWhileTheBarMovesWaitsForIt) {
    struct Case {
        const char* what;
        const char* second;  // a second press 0.3 s into the opening
        bool open;           // how it ends
    };
    const Case cases[] = {
        {"the button again (not interactable)", "click", true},
        {"the toggle by name", "PanelButtonFunction", true},
        {"a scene door closing it", "ClosePanel", false},
    };
    for (const Case& c : cases) {
        CharactersWorld cw;
        cw.Load("characters");
        cw.w.Advance(1.0);
        ASSERT_TRUE(cw.Get<UiButton>("Toggle").Click());
        cw.w.Advance(0.3);
        // A click is refused while the button is not interactable. The other two cases call the
        // bar by method name, past the button: PanelButtonFunction in mid-move leaves the bar to
        // open, while ClosePanel still ends with it closed.
        if (std::string(c.second) == "click")
            EXPECT_FALSE(cw.Get<UiButton>("Toggle").Click()) << c.what;
        else
            cw.Obj("Bar").CallByName(c.second);
        // Long enough for the 0.5 s left of the opening and a full 0.8 s closing after it.
        cw.w.Advance(2.0);
        CharacterBarController& bar = cw.Get<CharacterBarController>("Bar");
        EXPECT_EQ(bar.isCharacterPanelOpen, c.open) << c.what;
        EXPECT_EQ(cw.Obj("Bar").activeSelf(), c.open) << c.what;
        // At rest this flag tells the two states apart: false when the bar is open, true when it
        // is closed.
        EXPECT_EQ(bar.stop, !c.open) << c.what;
        EXPECT_NEAR(cw.Obj("Main Camera").transform().position().y, c.open ? -2.f : 0.f, 1e-4f) << c.what;
        EXPECT_TRUE(cw.Get<UiButton>("Toggle").interactable) << c.what;
        EXPECT_TRUE(cw.NothingLeftHanging()) << c.what;
        // Many presses, each as soon as the button takes one: it ends where the last one said.
        for (int i = 0; i < 5; ++i) {
            cw.Get<UiButton>("Toggle").Click();
            // Just over the 0.8 s a move takes, so the button is ready again for each press.
            cw.w.Advance(0.85);
        }
        // Five accepted presses are an odd number, so the bar ends in the opposite state: open,
        // closed, open, closed, open, closed.
        EXPECT_EQ(bar.isCharacterPanelOpen, !c.open) << c.what;
        EXPECT_TRUE(cw.NothingLeftHanging()) << c.what;
    }
}

}  // namespace
}  // namespace sv::characters_test
