#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/tween/TweenSystem.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace sv {
namespace {

using testing::Names;
using testing::Place;
using V = std::vector<std::string>;

class Queries : public ::testing::Test {
protected:
    void SetUp() override { PhysicsLayers::Reset(); }
    void TearDown() override { PhysicsLayers::Reset(); }

    BoxCollider& Box(const std::string& name, Vec2 at, Vec2 size, float degrees = 0.f,
                     SceneObject* parent = nullptr) {
        SceneObject& o = Place(w.Create(name, parent), at, degrees);
        auto& c = o.AddComponent<BoxCollider>();
        c.SetSize(size);
        return c;
    }
    HeadlessWorld w;
};

// Each shape is probed just inside and just outside its outline, at points that all lie
// inside its bounding box, so that a test of the box alone would get them wrong.
TEST_F(Queries, OverlapsFollowTheExactOutline) {
    Box("diamond", {0, 0}, {2, 2}, 45);  // |x| + |y| <= sqrt(2)
    SceneObject& disc = Place(w.Create("disc"), {5, 0});
    disc.AddComponent<CircleCollider>().SetRadius(1);
    // An L: the square (10..12, 0..2) without its top-right quarter.
    SceneObject& ell = Place(w.Create("ell"), {10, 0});
    ell.AddComponent<PolygonCollider>().SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // A triangle, mirrored in x and stretched by its parent: (0,0) (-2,0) (0,3) after mapping.
    SceneObject& parent = Place(w.Create("parent"), {20, 0}, 0, {-2, 3});
    SceneObject& tri = w.Create("tri", &parent);
    tri.AddComponent<PolygonCollider>().SetPoints({{0, 0}, {1, 0}, {0, 1}});

    struct Case {
        Vec2 at;
        float radius;
        V hits;
    };
    const Case cases[] = {
        {{0.75f, 0.75f}, 0.1f, {"diamond"}},  // 0.06 from the edge
        {{0.80f, 0.80f}, 0.1f, {}},           // 0.13 from the edge
        {{1.30f, 0.00f}, 0.1f, {"diamond"}},  // inside, near a corner
        {{5.75f, 0.75f}, 0.1f, {"disc"}},     // 0.06 from the rim
        {{5.80f, 0.80f}, 0.1f, {}},           // 0.13 from the rim
        {{11.5f, 1.50f}, 0.1f, {}},           // in the L's missing quarter
        {{11.05f, 1.5f}, 0.1f, {"ell"}},      // 0.05 from its inner edge
        {{10.5f, 1.50f}, 0.1f, {"ell"}},      // inside the upright
        {{18.7f, 1.50f}, 0.1f, {}},           // 0.25 beyond the mirrored hypotenuse
        {{19.3f, 1.00f}, 0.1f, {"tri"}},      // inside the mirrored triangle
        {{18.5f, 1.50f}, 0.5f, {"tri"}},      // 0.42 beyond it: a larger radius reaches it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at (" << c.at.x << ", " << c.at.y << ") r " << c.radius);
        EXPECT_EQ(Names(Physics::OverlapCircle(c.at, c.radius)), c.hits);
    }

    // Point queries use the same outlines.
    EXPECT_EQ(Names(Physics::OverlapPoint({1.3f, 0})), V{"diamond"});
    EXPECT_EQ(Names(Physics::OverlapPoint({0.75f, 0.75f})), V{});
    EXPECT_EQ(Names(Physics::OverlapPoint({11.5f, 1.5f})), V{});
    EXPECT_EQ(Names(Physics::OverlapPoint({10.5f, 1.5f})), V{"ell"});
    EXPECT_EQ(Names(Physics::OverlapPoint({19.3f, 1.0f})), V{"tri"});
}

TEST_F(Queries, RaysListEveryHitNearestFirst) {
    // Created far to near, so that creation order and distance disagree.
    Box("far", {0, -4}, {1, 1});
    Box("middle", {0, -2}, {1, 1});
    Box("near", {0, 0}, {1, 1});
    Box("beside", {3, 0}, {1, 1});

    auto hits = Physics::Raycast({0, 5}, {0, -3});  // any length of direction
    ASSERT_EQ(Names(hits), (V{"near", "middle", "far"}));
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 6.5f, 1e-5f);
    EXPECT_NEAR(hits[2].point.y, -3.5f, 1e-5f);
    EXPECT_NEAR(hits[0].normal.y, 1.f, 1e-5f);

    EXPECT_EQ(Names(Physics::Raycast({0, 5}, {0, -1}, 6.6f)), (V{"near", "middle"}));
    EXPECT_EQ(Names(Physics::Raycast({0, 5}, {0, -1}, 4.4f)), V{});
    // A ray that starts inside a collider meets it at once.
    hits = Physics::Raycast({0, -2}, {0, -1});
    ASSERT_EQ(Names(hits), (V{"middle", "far"}));
    EXPECT_EQ(hits[0].distance, 0.f);
    // Sideways, through a rotated box and a circle.
    SceneObject& disc = Place(w.Create("disc"), {6, 0});
    disc.AddComponent<CircleCollider>().SetRadius(0.5f);
    hits = Physics::Raycast({-2, 0}, {1, 0});
    ASSERT_EQ(Names(hits), (V{"near", "beside", "disc"}));
    EXPECT_NEAR(hits[2].distance, 7.5f, 1e-5f);
    EXPECT_NEAR(hits[2].normal.x, -1.f, 1e-5f);
}

TEST_F(Queries, EqualDistancesAndOverlapsComeInCreationOrder) {
    // Build the hierarchy in another order than creation: results still follow creation.
    auto& a = Box("a", {0, 0}, {1, 1});
    auto& b = Box("b", {0, 0}, {1, 1});
    auto& c = Box("c", {0, 0}, {1, 1});
    c.object().transform().SetSiblingIndex(0);
    b.object().transform().SetParent(&c.object());
    a.object().transform().SetParent(&b.object());
    EXPECT_EQ(Names(Physics::OverlapCircle({0, 0}, 0.2f)), (V{"a", "b", "c"}));
    EXPECT_EQ(Names(Physics::OverlapPoint({0.1f, 0.1f})), (V{"a", "b", "c"}));
    EXPECT_EQ(Names(Physics::Raycast({0, 3}, {0, -1})), (V{"a", "b", "c"}));
    EXPECT_LT(a.creationOrder(), b.creationOrder());
}

TEST_F(Queries, LayerMasksAndTheDefaultQueryLayers) {
    PhysicsLayers::SetName(2, "Ignore Queries");
    PhysicsLayers::SetName(4, "Water");
    PhysicsLayers::SetName(8, "InteractableObject");
    Box("plain", {0, 0}, {1, 1});
    Box("hidden", {0, 0}, {1, 1}).object().SetLayer(2);
    Box("water", {0, 0}, {1, 1}).object().SetLayer(4);
    Box("item", {0, 0}, {1, 1}).object().SetLayer(8);

    EXPECT_EQ(Names(Physics::OverlapCircle({0, 0}, 0.1f)), (V{"plain", "water", "item"}));
    EXPECT_EQ(Names(Physics::OverlapCircle({0, 0}, 0.1f, PhysicsLayers::MaskOf({"InteractableObject"}))),
              V{"item"});
    EXPECT_EQ(Names(Physics::OverlapCircle({0, 0}, 0.1f, PhysicsLayers::MaskOf({"Ignore Queries", "Water"}))),
              (V{"hidden", "water"}));
    EXPECT_EQ(Names(Physics::Raycast({0, 2}, {0, -1}, Physics::kUnlimited, PhysicsLayers::Bit(4))),
              V{"water"});
    EXPECT_EQ(Names(Physics::OverlapPoint({0, 0}, 0u)), V{});
    // A layer changed by code counts at the next query.
    w.engine().FindObject("item")->SetLayer(4);
    EXPECT_EQ(Names(Physics::OverlapCircle({0, 0}, 0.1f, PhysicsLayers::Bit(4))), (V{"water", "item"}));
    // An unknown layer name adds nothing and says so.
    EXPECT_EQ(PhysicsLayers::MaskOf({"Lava"}), 0u);
    EXPECT_TRUE(w.Logged("Physics layer \"Lava\" does not exist"));
}

TEST_F(Queries, OnlyCollidersThatTakePartAreFound) {
    auto& off = Box("off", {0, 0}, {1, 1});
    auto& inactive = Box("inactive", {0, 0}, {1, 1});
    SceneObject& parent = w.Create("parent");
    Box("child of inactive", {0, 0}, {1, 1}, 0, &parent);
    auto& doomed = Box("doomed", {0, 0}, {1, 1});
    Box("on", {0, 0}, {1, 1});

    off.SetEnabled(false);
    inactive.object().SetActive(false);
    parent.SetActive(false);
    w.engine().Destroy(&doomed.object());  // still in the scene until the frame ends
    EXPECT_EQ(Names(Physics::OverlapCircle({0, 0}, 0.1f)), V{"on"});
    EXPECT_EQ(Names(Physics::Raycast({0, 2}, {0, -1})), V{"on"});
    EXPECT_EQ(Names(Physics::OverlapPoint({0, 0})), V{"on"});
    EXPECT_TRUE(off.bounds().empty());
    EXPECT_FALSE(off.OverlapPoint({0, 0}));

    off.SetEnabled(true);
    parent.SetActive(true);
    w.Step();
    EXPECT_EQ(Names(Physics::OverlapCircle({0, 0}, 0.1f)), (V{"off", "child of inactive", "on"}));
}

TEST_F(Queries, CollidersFollowTheirTransformsAtOnce) {
    auto& box = Box("box", {0, 0}, {1, 1});
    SceneObject& carrier = Place(w.Create("carrier"), {10, 0});
    SceneObject& rider = Place(w.Create("rider", &carrier), {1, 0});
    rider.AddComponent<CircleCollider>().SetRadius(0.25f);
    w.Step();

    // Moved by code: found at the new place in the same frame, not at the old one.
    box.object().transform().SetPosition({3, 0, 0});
    EXPECT_EQ(Names(Physics::OverlapPoint({3, 0})), V{"box"});
    EXPECT_EQ(Names(Physics::OverlapPoint({0, 0})), V{});
    // Turned and stretched: the outline follows.
    box.object().transform().SetRotation(45);
    EXPECT_EQ(Names(Physics::OverlapPoint({3, 0.65f})), V{"box"});
    box.object().transform().SetLocalScale({4, 1, 1});
    EXPECT_EQ(Names(Physics::OverlapPoint({4.3f, 1.3f})), V{"box"});
    EXPECT_NEAR(box.bounds().center().x, 3.f, 1e-5f);

    // A parent's move carries its child's collider.
    carrier.transform().SetPosition({20, 0, 0});
    EXPECT_EQ(Names(Physics::OverlapPoint({21, 0})), V{"rider"});
    // Re-parented (keeping local values): the collider is where the new parent puts it.
    SceneObject& shelf = Place(w.Create("shelf"), {-5, 5}, 90, {2, 2});
    rider.transform().SetParent(&shelf, false);
    EXPECT_EQ(Names(Physics::OverlapPoint({-5, 7})), V{"rider"});
    EXPECT_EQ(Names(Physics::OverlapPoint({21, 0})), V{});
    EXPECT_TRUE(Physics::OverlapCircle({-5, 7.45f}, 0.1f).size() == 1);  // radius scaled to 0.5

    // Shape fields changed by code count at once too.
    box.object().transform().SetRotation(0);
    box.object().transform().SetLocalScale({1, 1, 1});
    box.SetSize({1, 1});
    box.SetOffset({0, 2});
    EXPECT_EQ(Names(Physics::OverlapPoint({3, 2})), V{"box"});

    // Moved by a tween: found where the tween has put it after the frame.
    TweenSystem::Move(&box.object(), {-10, 0, 0}, 0.1f);
    w.Advance(0.2);
    EXPECT_EQ(Names(Physics::OverlapPoint({-10, 2})), V{"box"});
}

TEST_F(Queries, BadArgumentsGiveNothing) {
    Box("box", {0, 0}, {1, 1});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(Physics::OverlapCircle({0, 0}, 0.f).empty());
    EXPECT_TRUE(Physics::OverlapCircle({0, 0}, -1.f).empty());
    EXPECT_TRUE(Physics::OverlapCircle({0, 0}, nan).empty());
    EXPECT_TRUE(Physics::OverlapCircle({0, 0}, inf).empty());
    EXPECT_TRUE(Physics::OverlapCircle({nan, 0}, 1.f).empty());
    EXPECT_TRUE(Physics::OverlapPoint({0, nan}).empty());
    EXPECT_TRUE(Physics::OverlapPoint({inf, 0}).empty());
    EXPECT_TRUE(Physics::Raycast({0, 2}, {0, 0}).empty());
    EXPECT_TRUE(Physics::Raycast({0, 2}, {nan, -1}).empty());
    EXPECT_TRUE(Physics::Raycast({nan, 2}, {0, -1}).empty());
    EXPECT_TRUE(Physics::Raycast({0, 2}, {0, -1}, 0.f).empty());
    EXPECT_TRUE(Physics::Raycast({0, 2}, {0, -1}, -3.f).empty());
    EXPECT_TRUE(Physics::Raycast({0, 2}, {0, -1}, nan).empty());
    // A degenerate shape (scaled to nothing) is harmless and still queryable as a line.
    SceneObject& flat = Place(w.Create("flat"), {5, 0}, 30, {1, 0});
    flat.AddComponent<BoxCollider>();
    EXPECT_EQ(Names(Physics::OverlapCircle({5, 0}, 0.1f)), V{"flat"});
    w.Step(5);
}

// Hundreds of colliders, so that the index is built in one go, then changed piece by piece:
// every answer must equal what testing each collider one by one gives.
TEST_F(Queries, ManyCollidersAgreeWithTestingEachOne) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0.f, 40.f), y(0.f, 10.f), size(0.2f, 1.5f), turn(0.f, 360.f);
    std::vector<Collider*> all;
    for (int i = 0; i < 400; ++i) {
        SceneObject& o = Place(w.Create(std::to_string(i)), {x(rng), y(rng)}, turn(rng));
        if (i % 2) {
            auto& box = o.AddComponent<BoxCollider>();
            box.SetSize({size(rng), size(rng)});
            all.push_back(&box);
        } else {
            auto& disc = o.AddComponent<CircleCollider>();
            disc.SetRadius(size(rng) * 0.5f);
            all.push_back(&disc);
        }
    }
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int q = 0; q < 100; ++q) {
            const Vec2 p{x(rng), y(rng)};
            std::vector<Collider*> expected;
            for (Collider* c : all)
                if (c->OverlapsCircle(p, 0.3f)) expected.push_back(c);
            ASSERT_EQ(Names(Physics::OverlapCircle(p, 0.3f)), Names(expected));
            std::vector<std::pair<float, Collider*>> byDistance;
            for (Collider* c : all)
                if (RayHit h; c->Raycast({p.x, 11}, {0, -1}, Physics::kUnlimited, h))
                    byDistance.push_back({h.distance, c});
            std::sort(byDistance.begin(), byDistance.end(), [](auto& a, auto& b) {
                return a.first != b.first ? a.first < b.first
                                          : a.second->creationOrder() < b.second->creationOrder();
            });
            std::vector<Collider*> rayExpected;
            for (auto& [d, c] : byDistance) rayExpected.push_back(c);
            ASSERT_EQ(Names(Physics::Raycast({p.x, 11}, {0, -1})), Names(rayExpected));
        }
    };
    check("as loaded");
    for (int i = 0; i < 400; i += 7) all[i]->object().transform().SetPosition({x(rng), y(rng), 0});
    for (int i = 3; i < 400; i += 11) all[i]->SetEnabled(false);
    for (int i = 5; i < 400; i += 13) all[i]->object().transform().SetLocalScale({2, 0.5f, 1});
    check("after moves, scaling and disabling");
    std::vector<Collider*> kept;
    for (size_t i = 0; i < all.size(); ++i) {
        if (i % 9 == 1)
            w.engine().Destroy(&all[i]->object());
        else
            kept.push_back(all[i]);
    }
    w.Step();
    all = kept;
    for (int i = 0; i < 200; ++i)
        all[i]->object().transform().SetPosition({x(rng), y(rng), 0});  // enough to rebuild
    check("after destruction and a rebuild");
}

TEST_F(Queries, CallerVectorsKeepResultsAcrossQueries) {
    Box("a", {0, 0}, {1, 1});
    Box("b", {5, 0}, {1, 1});
    std::vector<Collider*> first, second;
    Physics::OverlapCircle({0, 0}, 0.1f, first);
    Physics::OverlapCircle({5, 0}, 0.1f, second);
    EXPECT_EQ(Names(first), V{"a"});
    EXPECT_EQ(Names(second), V{"b"});
}

}  // namespace
}  // namespace sv
