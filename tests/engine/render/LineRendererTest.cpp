/*
 * Checks that a line renderer's points, widths, colours and point count reach the draw list, in
 * world space and in local space.
 */
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

TEST(LineRenderer, DrawsItsPointsWidthsAndGradient) {
    HeadlessWorld w;
    SceneObject& reel = w.Create("reel");
    // Off the origin on purpose, so that world and local points give different results.
    reel.transform().SetLocalPosition({10, 0, 0});
    LineRenderer& line = reel.AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {1, 2, 0});
    line.SetPosition(2, {3, 2, 0});
    line.startWidth = 0.2f;
    line.endWidth = 0.05f;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 0.5f};
    line.SetSortingLayerName("Drag_Layer");
    w.Step();
    // The module keeps one list and refills it, so this reference serves for the later frames too,
    // while entries and points are fetched again after each step.
    const DrawList& list = w.engine().module<RenderModule>()->drawList();
    const DrawEntry* e = list.Find(&line);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, DrawKind::Line);
    EXPECT_EQ(e->startWidth, 0.2f);
    EXPECT_EQ(e->endWidth, 0.05f);
    EXPECT_EQ(e->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(e->endColor, (Color{0, 0, 1, 0.5f}));
    auto pts = list.points(*e);
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[1], (Vec2{1, 2}));  // world space: the transform does not move them

    // Local space goes through the transform; shrinking drops the tail; one point draws nothing.
    line.useWorldSpace = false;
    // The first two points survive the shrink. In local space (1, 2) plus the object's x of 10 is
    // drawn at (11, 2), while GetPosition still returns the stored (1, 2, 0).
    line.SetPositionCount(2);
    w.Step();
    pts = list.points(*list.Find(&line));
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[1], (Vec2{11, 2}));
    EXPECT_EQ(line.GetPosition(1), (Vec3{1, 2, 0}));
    line.SetPositionCount(1);
    w.Step();
    EXPECT_EQ(list.Find(&line), nullptr);
}

}  // namespace
}  // namespace sv
