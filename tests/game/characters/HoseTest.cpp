/*
 * Drives a hose nozzle with simulated fingers and checks where it ends up, whose child it becomes
 * and how the line between reel and nozzle is drawn. Except in the test of the line's own timing,
 * a test first lets 1.2 s pass, since the line shows only a second after the nozzle is enabled.
 * After a drag the world must step on before anything is read: the drop follows the lift by 0.05
 * s, and a snap or glide takes further frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharactersWorld.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/AttacherObjects.h"
#include "game/characters/ThreadRenderer.h"
#include "game/core/CameraController.h"
#include "game/core/ItemMover.h"
#include "game/core/PlacingObjectData.h"

namespace sv::characters_test {
namespace {

// The name of the copy the nozzle makes, by which the tests look the line up.
constexpr const char* kLine = "Thread 1(Clone)";

// Adds one for each matching name. Hidden objects have to be counted too, because the caller asks
// while the line is switched off.
int CountNamed(CharactersWorld& cw, const std::string& name) {
    int n = 0;
    for (SceneObject* o : cw.w.engine().AllObjects()) n += o->name() == name;
    return n;
}

// True when the line's ends sit on the anchor and on the nozzle's tip now.
::testing::AssertionResult LineJoins(CharactersWorld& cw) {
    const LineRenderer& line = cw.Get<LineRenderer>(kLine);
    const Vec3 tip = cw.Obj("NozzleTip").transform().position();
    const Vec3 anchor = cw.Obj("ReelAnchor").transform().position();
    // The count is tested first so that index 2 below exists. Point 0 belongs to the anchor and
    // point 2 to the tip; the middle one is left unchecked.
    if (line.positionCount() != 3) return ::testing::AssertionFailure() << "points: " << line.positionCount();
    if (Vec3::Distance(line.GetPosition(0), anchor) > 1e-4f)
        return ::testing::AssertionFailure() << "first point off the anchor";
    if (Vec3::Distance(line.GetPosition(2), tip) > 1e-4f)
        return ::testing::AssertionFailure() << "last point at " << line.GetPosition(2).x << ","
                                             << line.GetPosition(2).y << ", tip at " << tip.x << "," << tip.y;
    return ::testing::AssertionSuccess();
}

TEST(Hose, TheLineIsCopiedOnceAndShowsASecondAfterEachEnabling) {
    CharactersWorld cw;
    cw.Load("hose");
    cw.w.Step();
    SceneObject& line = cw.Obj(kLine);
    EXPECT_EQ(line.transform().parent(), nullptr);  // at the scene root
    EXPECT_FALSE(line.activeSelf());
    // With the step above this makes about 0.92 s, just short of the second; the next 0.2 s carry
    // the clock past it.
    cw.w.Advance(0.9);
    EXPECT_FALSE(line.activeSelf());
    cw.w.Advance(0.2);
    EXPECT_TRUE(line.activeSelf());
    // The colour is opaque whatever its alpha, and the width is the nozzle's.
    const LineRenderer& drawn = cw.Get<LineRenderer>(kLine);
    EXPECT_EQ(drawn.startColor, Color(0.8f, 0.1f, 0.1f, 1.f));
    EXPECT_EQ(drawn.endColor, Color(0.8f, 0.1f, 0.1f, 1.f));
    EXPECT_EQ(drawn.startWidth, 0.15f);

    // Off and on again: the same copy is hidden and shown again, no second one is made.
    AttacherObjects& nozzle = cw.Get<AttacherObjects>("Nozal");
    // Both calls fall between two frames, so the hiding is seen at once, without a step. The
    // second's wait starts again from here, hence the 1.1 s before the line is expected back.
    nozzle.SetEnabled(false);
    nozzle.SetEnabled(true);
    EXPECT_EQ(CountNamed(cw, kLine), 1);
    EXPECT_FALSE(line.activeSelf());
    cw.w.Advance(1.1);
    EXPECT_TRUE(line.activeSelf());
    EXPECT_EQ(nozzle.thread.get(), &line);
    EXPECT_TRUE(LineJoins(cw));
}

TEST(Hose, TheNozzleStaysInItsRectangleAndTheLineFollowsEveryFrame) {
    struct Case {
        const char* what;
        Vec2 to;
        Vec2 held;  // where the nozzle stops
    };
    // The nozzle starts at (-0.5, -1); its rectangle is x -4..4, y -3..3.
    const Case cases[] = {
        {"past maxX", {10.f, -1.f}, {4.f, -1.f}},
        {"past minX and maxY", {-9.f, 4.5f}, {-4.f, 3.f}},
        {"off the screen below", {2.f, -20.f}, {2.f, -3.f}},
    };
    // A new world for each case puts the nozzle back at its start and gives fresh statics.
    for (const Case& c : cases) {
        CharactersWorld cw;
        cw.Load("hose");
        cw.w.Advance(1.2);
        // The press lands on the nozzle's start and gets a frame of its own, so the nozzle is
        // picked up before the finger moves.
        cw.w.PressFinger(0, {-0.5f, -1.f});
        cw.w.Step();
        ASSERT_EQ(ItemMover::selectedItem.get(), &cw.Obj("Nozal")) << c.what;
        EXPECT_EQ(cw.Get<LineRenderer>(kLine).sortingLayerName(), "Drag_Layer") << c.what;
        for (int i = 1; i <= 6; ++i) {
            const Vec2 from{-0.5f, -1.f};
            // Six equal moves, the last one exactly at c.to. In the first case x goes 1.25, 3,
            // 4.75 and on to 10, so from the third move the finger is beyond the edge at 4 while
            // the line must still end at the tip of the held nozzle.
            cw.w.MoveFinger(0, from + (c.to - from) * (static_cast<float>(i) / 6.f));
            cw.w.Step();
            EXPECT_TRUE(LineJoins(cw)) << c.what << " move " << i;
        }
        const Vec3 at = cw.Obj("Nozal").transform().position();
        EXPECT_NEAR(at.x, c.held.x, 1e-4f) << c.what;
        EXPECT_NEAR(at.y, c.held.y, 1e-4f) << c.what;
        EXPECT_EQ(at.z, 0.f) << c.what;
        // Let go on nothing: home again, never on the ground, and nothing left held.
        cw.w.LiftFinger(0);
        // Half a second of single frames, so that a line lagging behind the gliding nozzle is
        // caught on the way and not only at the end.
        for (int i = 0; i < 30; ++i) {
            cw.w.Step();
            EXPECT_TRUE(LineJoins(cw)) << c.what << " gliding " << i;
        }
        EXPECT_EQ(cw.ParentOf("Nozal"), "Reel") << c.what;
        // Relative to the reel, and compared without tolerance: the glide has to finish on the
        // home position itself, not merely close to it.
        EXPECT_EQ(cw.Obj("Nozal").transform().localPosition(), Vec3(0.5f, 0.f, 0.f)) << c.what;
        EXPECT_EQ(cw.Get<LineRenderer>(kLine).sortingLayerName(), "Default_Layer") << c.what;
        EXPECT_EQ(cw.Get<SpriteRenderer>("Nozal").sortingLayerName(), "Default_Layer") << c.what;
        EXPECT_FALSE(CameraController::stop) << c.what;
        EXPECT_FALSE(ItemMover::selectedItem) << c.what;
    }
}

TEST(Hose, DroppedOnAFreeHandItSnapsIntoSprayingPositionThenTheHandHearsOfIt) {
    CharactersWorld cw;
    cw.Load("hose");
    cw.w.Advance(1.2);
    std::vector<std::string> placed;
    // Records the name of the transform the hand reports, which is its point "HandP" and not the
    // nozzle.
    cw.Get<PlacingObjectData>("Hand").OnObjectPlaced.Add(
        [&](Transform& p) { placed.push_back(p.object().name()); });
    cw.w.DragFinger(0, {-0.5f, -1.f}, {3.f, 1.f}, 4);
    cw.w.Advance(0.05);  // the drop comes 0.05 s after the lift
    EXPECT_TRUE(cw.w.Logged("Attacher Object is dragged inside an area 0"));
    EXPECT_EQ(cw.ParentOf("Nozal"), "HandP");
    EXPECT_EQ(cw.Obj("Nozal").transform().localScale(), Vec3(1.f, 1.f, 1.f));
    // The nozzle already hangs under the hand's point, but the hand must not be told until the
    // snap is over. The list is therefore still empty here and holds one entry 0.3 s later.
    EXPECT_EQ(placed, std::vector<std::string>{});
    cw.w.Advance(0.3);
    EXPECT_EQ(placed, std::vector<std::string>{"HandP"});
    EXPECT_NEAR(cw.Obj("Nozal").transform().rotation(), -160.f, 1e-3f);
    EXPECT_EQ(cw.Obj("Nozal").transform().position(), cw.Obj("HandP").transform().position());
    // While held the line stays lifted; the glide home puts every line down again.
    EXPECT_EQ(cw.Get<LineRenderer>(kLine).sortingLayerName(), "Drag_Layer");
    EXPECT_TRUE(LineJoins(cw));
    // Sends the nozzle home by a direct call, with no finger involved. The size check at the end
    // shows that leaving the hand does not report a second placing.
    cw.Get<AttacherObjects>("Nozal").ResetAttacherObject();
    cw.w.Advance(0.3);
    EXPECT_EQ(cw.ParentOf("Nozal"), "Reel");
    EXPECT_NEAR(cw.Obj("Nozal").transform().rotation(), 0.f, 1e-3f);
    EXPECT_EQ(cw.Get<LineRenderer>(kLine).sortingLayerName(), "Default_Layer");
    EXPECT_EQ(placed.size(), 1u);
}

// The snap ends on the hand's point even when the hand moves while the nozzle is on its way.
TEST(Hose, TheSnapFollowsAHandThatMovesMeanwhile) {
    CharactersWorld cw;
    cw.Load("hose");
    cw.w.Advance(1.2);
    cw.w.DragFinger(0, {-0.5f, -1.f}, {3.f, 1.f}, 4);
    cw.w.Advance(0.05);
    ASSERT_EQ(cw.ParentOf("Nozal"), "HandP");
    cw.w.Advance(0.1);  // halfway
    // Moves the hand while the snap is running. The point's position is read again below, so a
    // snap that kept the target it had at its start would end away from it.
    cw.Obj("Hand").transform().SetPosition({1.5f, -0.5f, 0.f});
    cw.w.Advance(0.3);
    EXPECT_LT(Vec3::Distance(cw.Obj("Nozal").transform().position(), cw.Obj("HandP").transform().position()),
              1e-4f);
    EXPECT_NEAR(cw.Obj("Nozal").transform().rotation(), -160.f, 1e-3f);
}

TEST(Hose, AnAreaWithoutPointsKeepsTheNozzleWhereItWasLetGo) {
    CharactersWorld cw;
    cw.Load("hose");
    cw.w.Advance(1.2);
    cw.w.DragFinger(0, {-0.5f, -1.f}, {-3.1f, 1.1f}, 4);
    cw.w.Advance(0.1);
    EXPECT_TRUE(cw.w.Logged("Attacher Object is dragged inside an area 0"));
    EXPECT_EQ(cw.ParentOf("Nozal"), "Shelf");
    const Vec3 at = cw.Obj("Nozal").transform().position();
    // With no point to snap to, the release position itself is the result, although the nozzle's
    // parent has changed to the shelf.
    EXPECT_NEAR(at.x, -3.1f, 1e-4f);
    EXPECT_NEAR(at.y, 1.1f, 1e-4f);
    EXPECT_EQ(cw.Get<SpriteRenderer>("Nozal").sortingOrder, 30);
    EXPECT_EQ(cw.Get<SpriteRenderer>("Nozal").sortingLayerName(), "Default_Layer");
}

TEST(Hose, PressingTheHoseSwitchLiftsEveryLine) {
    CharactersWorld cw;
    cw.Load("hose");
    cw.w.Advance(1.2);
    // Without this the last check could pass on a line that was lifted before the tap.
    ASSERT_EQ(cw.Get<LineRenderer>(kLine).sortingLayerName(), "Default_Layer");
    cw.w.Tap({0.f, 4.f});
    EXPECT_EQ(cw.Get<LineRenderer>(kLine).sortingLayerName(), "Drag_Layer");
}

}  // namespace
}  // namespace sv::characters_test
