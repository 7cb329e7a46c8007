/*
 * Checks the transform hierarchy: how local values combine into world values, how world setters
 * are turned back into local ones, and what changing the parent or the sibling order does.
 * Expected positions are worked out by hand in the order scale, rotate, translate. Several tests
 * read a world value, change something above or around the object and read again, so stale cached
 * values would show up.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, ComposesRotationAndNonUniformScale) {
    HeadlessWorld w;
    SceneObject& parent = w.Create("parent");
    parent.transform().SetLocalPosition({10, 5, 1});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 3, 1});
    SceneObject& child = w.Create("child", &parent);
    child.transform().SetLocalPosition({1, 1, 2});
    child.transform().SetLocalRotation(30);

    // Scale (2, 3) then a quarter turn: local (1, 1) -> (2, 3) -> (-3, 2), then translate.
    ExpectNear(child.transform().position(), {7, 7, 3});
    // Rotations add up along the chain: 90 + 30 = 120.
    EXPECT_FLOAT_EQ(child.transform().rotation(), 120);
    // The child's own scale is 1, so the parent's comes through unchanged; the child's rotation
    // does not mix the axes here.
    ExpectNear(child.transform().lossyScale(), {2, 3, 1});

    // A grandchild sees the shear of a rotated child under a non-uniform parent.
    SceneObject& grand = w.Create("grand", &child);
    grand.transform().SetLocalPosition({1, 0, 0});
    // The grandchild's local (1, 0) is first turned by the child's 30 degrees, to about (0.866,
    // 0.5).
    const Vec2 dir = Vec2{std::cos(30 * 3.14159265f / 180), std::sin(30 * 3.14159265f / 180)};
    const Vec2 scaled{dir.x * 2, dir.y * 3};
    // The parent's scale gives (1.732, 1.5) and its quarter turn (-1.5, 1.732). Added to the
    // child's place at (7, 7), that is about (5.5, 8.732).
    ExpectNear(grand.transform().position(), {7 - scaled.y, 7 + scaled.x, 3});

    // Moving the parent moves the cached world values of the whole subtree.
    parent.transform().SetLocalPosition({0, 0, 0});
    // Only the parent moved, so the child lands on its offset alone: (-3, 2), with its own z of 2.
    ExpectNear(child.transform().position(), {-3, 2, 2});
}

TEST(Transform, WorldSettersAndInverse) {
    HeadlessWorld w;
    SceneObject& parent = w.Create("parent");
    parent.transform().SetLocalPosition({3, -2, 0});
    parent.transform().SetLocalRotation(-45);
    parent.transform().SetLocalScale({0.5f, 2, 1});
    SceneObject& child = w.Create("child", &parent);
    child.transform().SetPosition({1, 1, -10});
    child.transform().SetRotation(10);
    ExpectNear(child.transform().position(), {1, 1, -10});
    EXPECT_NEAR(child.transform().rotation(), 10, 1e-4);
    // The local angle makes up for the parent's: 10 - (-45) = 55.
    EXPECT_NEAR(child.transform().localRotation(), 55, 1e-4);
    // Taking the world point back through the parent must give the local position that SetPosition
    // stored.
    const Vec2 back = parent.transform().InverseTransformPoint(child.transform().position().xy());
    EXPECT_NEAR(back.x, child.transform().localPosition().x, 1e-4);
    EXPECT_NEAR(back.y, child.transform().localPosition().y, 1e-4);
}

TEST(Transform, ReparentKeepsWorldOrLocalOnRequest) {
    HeadlessWorld w;
    SceneObject& a = w.Create("a");
    a.transform().SetLocalPosition({5, 5, 0});
    a.transform().SetLocalRotation(30);
    a.transform().SetLocalScale({2, 2, 1});
    SceneObject& b = w.Create("b");
    b.transform().SetLocalPosition({-4, 1, 0});
    b.transform().SetLocalRotation(-60);
    b.transform().SetLocalScale({0.5f, 4, 1});
    SceneObject& item = w.Create("item", &a);
    item.transform().SetLocalPosition({1, 2, 0});
    item.transform().SetLocalRotation(15);
    // Taken before any change of parent, as the value that both moves below have to preserve.
    const Vec3 world = item.transform().position();

    item.transform().SetParent(&b);  // keeps the world position and rotation
    EXPECT_EQ(item.transform().parent(), &b);
    ExpectNear(item.transform().position(), world);
    // The world angle is still 30 + 15 = 45, although the new parent is turned by -60.
    EXPECT_NEAR(item.transform().rotation(), 45, 1e-4);
    EXPECT_EQ(a.transform().childCount(), 0);
    EXPECT_EQ(b.transform().child(0), &item);

    item.transform().SetParent(nullptr);  // detach to the root
    ExpectNear(item.transform().position(), world);
    EXPECT_EQ(item.transform().parent(), nullptr);
    // A detached object joins the end of the root list.
    EXPECT_EQ(w.engine().roots().back(), &item);

    item.transform().SetLocalPosition({1, 0, 0});
    item.transform().SetParent(&a, /*keepWorld=*/false);
    // Without keepWorld the local values stay as they are, so the object jumps in the world to
    // wherever the new parent puts them.
    ExpectNear(item.transform().localPosition(), {1, 0, 0});
    ExpectNear(item.transform().position(), a.transform().TransformPoint({1, 0}));
}

TEST(Transform, SiblingOrderAndPaths) {
    HeadlessWorld w;
    SceneObject& shelf = w.Create("Shelf");
    SceneObject& p1 = w.Create("P1", &shelf);
    SceneObject& p2 = w.Create("P2", &shelf);
    SceneObject& p3 = w.Create("P3", &shelf);
    EXPECT_EQ(p2.transform().siblingIndex(), 1);
    // Moving P3 to the front shifts the others back by one, giving P3, P1, P2.
    p3.transform().SetSiblingIndex(0);
    EXPECT_EQ(shelf.transform().child(0), &p3);
    EXPECT_EQ(shelf.transform().child(2), &p2);
    EXPECT_EQ(p1.transform().siblingIndex(), 1);
    SceneObject& cup = w.Create("Cup", &p2);
    EXPECT_EQ(cup.path(), "Shelf/P2/Cup");
    // The search path starts at the shelf's children and leaves out its own name, while path()
    // starts at the root.
    EXPECT_EQ(shelf.FindByPath("P2/Cup"), &cup);
    EXPECT_EQ(shelf.FindByPath("P9/Cup"), nullptr);
    // Holds for any depth: the cup is a grandchild of the shelf.
    EXPECT_TRUE(cup.transform().IsChildOf(shelf));
    EXPECT_EQ(&cup.transform().root(), &shelf);
}

}  // namespace
}  // namespace sv
