/*
 * Feeds finger events into a headless world and checks the touches and the primary pointer that
 * the game reads in each frame. Events sent between two steps are gathered and show up in the next
 * one, so the tests set out their events around calls to Step. A touch is compared by its id and
 * phase, written as short strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

// "<finger>:<phase>" for every touch of this frame.
std::vector<std::string> Phases() {
    // Indexed by the value of the phase, so the names must stay in the order of TouchPhase.
    static const char* kNames[] = {"began", "moved", "stationary", "ended", "canceled"};
    std::vector<std::string> out;
    for (const Touch& t : Input::touches())
        out.push_back(std::to_string(t.fingerId) + ":" + kNames[static_cast<int>(t.phase)]);
    return out;
}
using V = std::vector<std::string>;

// The world is a member, so each test starts with a new one and no fingers down.
class Touches : public ::testing::Test {
protected:
    InputSystem& in() { return *w.engine().module<InputSystem>(); }
    HeadlessWorld w;
};

TEST_F(Touches, AFingerGoesThroughItsPhasesOneFrameAtATime) {
    w.PressFingerOnScreen(7, {100, 200});  // the source's own key; the first finger is id 0
    w.Step();
    EXPECT_EQ(Phases(), V{"0:began"});
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 200}));
    w.Step();
    EXPECT_EQ(Phases(), V{"0:stationary"});
    w.MoveFingerOnScreen(7, {130, 190});
    w.MoveFingerOnScreen(7, {150, 180});
    w.Step();
    EXPECT_EQ(Phases(), V{"0:moved"});
    // Both moves fall in one frame and are reported as one, measured from the last frame's
    // position: 150 - 100 = 50 and 180 - 200 = -20.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{50, -20}));
    w.MoveFingerOnScreen(7, {150, 180});  // a move to the same place is no move
    w.Step();
    EXPECT_EQ(Phases(), V{"0:stationary"});
    w.LiftFinger(7);
    w.Step();
    EXPECT_EQ(Phases(), V{"0:ended"});
    w.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Touches, AQuickTapWithinOneFrameIsNotLost) {
    w.PressFingerOnScreen(0, {10, 10});
    // Press and lift arrive before the same step. The lift is held back one frame, so the game
    // sees the touch begin and then end.
    w.LiftFinger(0);
    w.Step();
    EXPECT_EQ(Phases(), V{"0:began"});
    EXPECT_TRUE(Input::pointerWentDown());
    w.Step();
    EXPECT_EQ(Phases(), V{"0:ended"});
    EXPECT_TRUE(Input::pointerWentUp());
}

TEST_F(Touches, SeveralFingersGetTheLowestFreeIds) {
    w.PressFingerOnScreen(10, {1, 1});
    w.PressFingerOnScreen(20, {2, 2});
    w.Step();
    EXPECT_EQ(Phases(), (V{"0:began", "1:began"}));
    w.LiftFinger(10);
    w.Step();
    EXPECT_EQ(Phases(), (V{"0:ended", "1:stationary"}));
    w.PressFingerOnScreen(30, {3, 3});
    w.Step();
    // Id 0 is free again once its ended touch has been reported. The new touch goes to the end of
    // the list, so the list is not sorted by id and an index is not an id.
    EXPECT_EQ(Phases(), (V{"1:stationary", "0:began"}));
}

TEST_F(Touches, WithMultiTouchOffOnlyTheFirstFingerIsReported) {
    Input::SetMultiTouchEnabled(false);
    w.PressFingerOnScreen(4, {1, 1});
    w.Step();
    w.PressFingerOnScreen(5, {2, 2});
    // Neither the press nor the move of the second finger shows, and the first finger keeps its
    // own phase.
    w.MoveFingerOnScreen(5, {3, 3});
    w.Step();
    EXPECT_EQ(Phases(), V{"0:stationary"});
    w.LiftFinger(4);
    w.MoveFingerOnScreen(5, {4, 4});  // still ignored: it went down while finger 0 was down
    w.Step();
    EXPECT_EQ(Phases(), V{"0:ended"});
    w.Step();
    EXPECT_TRUE(Phases().empty());
    // The ignored finger has to be lifted before a new press counts as the first finger again.
    w.LiftFinger(5);
    w.PressFingerOnScreen(6, {5, 5});
    w.Step();
    EXPECT_EQ(Phases(), V{"0:began"});
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{5, 5}));
}

TEST_F(Touches, ACancelledTouchNeverEnds) {
    w.PressFingerOnScreen(0, {10, 10});
    // Two steps take the touch past its first frame, so the cancel meets one that is already held.
    w.Step(2);
    w.CancelFinger(0);
    w.Step();
    EXPECT_EQ(Phases(), V{"0:canceled"});
    EXPECT_TRUE(Input::pointerWentUp());  // the pointer cannot stay down
    for (int i = 0; i < 3; ++i) {
        w.Step();
        EXPECT_TRUE(Phases().empty());
    }
    w.LiftFinger(0);  // a late lift of the cancelled finger is dropped
    w.Step();
    EXPECT_TRUE(Phases().empty());
}

TEST_F(Touches, ThePrimaryPointerFollowsTheFirstFingerOnly) {
    w.PressFingerOnScreen(1, {10, 10});
    w.Step();
    EXPECT_TRUE(Input::pointerWentDown());
    EXPECT_TRUE(Input::pointerHeld());
    w.PressFingerOnScreen(2, {50, 50});
    w.MoveFingerOnScreen(1, {12, 14});
    w.Step();
    EXPECT_FALSE(Input::pointerWentDown());
    // The pointer reads the first finger's move and not the place where the second one went down.
    EXPECT_EQ(Input::pointerPosition(), (Vec2{12, 14}));
    w.LiftFinger(1);
    w.Step();
    EXPECT_TRUE(Input::pointerWentUp());
    EXPECT_FALSE(Input::pointerHeld());
    w.Step();  // the second finger is still down but does not take the pointer over
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_FALSE(Input::pointerWentDown());
    // With the last finger up, the next press becomes the first finger and takes the pointer.
    w.LiftFinger(2);
    w.Step();
    w.PressFingerOnScreen(3, {70, 80});
    w.Step();
    EXPECT_TRUE(Input::pointerWentDown());
    EXPECT_EQ(Input::pointerPosition(), (Vec2{70, 80}));
}

}  // namespace
}  // namespace sv
