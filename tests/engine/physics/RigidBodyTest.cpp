#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace sv {
namespace {

using testing::Place;

TEST(RigidBodies, DynamicFallsAndKinematicMovesByItsVelocities) {
    HeadlessWorld w(0.02f);
    SceneObject& stone = Place(w.Create("stone"), {0, 10});
    stone.AddComponent<BoxCollider>();
    auto& falling = stone.AddComponent<RigidBody>();
    SceneObject& wheel = Place(w.Create("wheel"), {0, 0});
    wheel.AddComponent<BoxCollider>();
    auto& turning = wheel.AddComponent<RigidBody>();
    turning.SetBodyType(BodyType::Kinematic);
    turning.SetAngularVelocity(90);
    turning.SetVelocity({1, 0});

    w.Advance(1.0);
    // Free fall for 1 s: about 4.9 units down, 9.8 units per second.
    EXPECT_NEAR(stone.transform().position().y, 10 - 4.9f, 0.15f);
    EXPECT_NEAR(falling.velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(wheel.transform().rotation(), 90.f, 0.5f);
    EXPECT_NEAR(wheel.transform().position().x, 1.f, 0.01f);
    // Queries see the body where the step put it.
    EXPECT_EQ(Physics::OverlapPoint(stone.transform().position().xy()).size(), 1u);

    turning.SetAngularVelocity(0);
    const float r = wheel.transform().rotation();
    w.Advance(0.5);
    EXPECT_NEAR(wheel.transform().rotation(), r, 1e-4f);

    // Moving a body by code puts it there; the simulation carries on from there.
    stone.transform().SetPosition({3, 20, 0});
    w.Step();
    EXPECT_NEAR(stone.transform().position().x, 3.f, 1e-4f);
    EXPECT_LT(stone.transform().position().y, 20.f);
}

TEST(RigidBodies, FieldsWrittenByScenesTakeEffect) {
    HeadlessWorld w(0.02f);
    SceneObject& rotor = w.Create("rotor");
    const ComponentType* type = TypeRegistry::Find("RigidBody");
    ASSERT_NE(type, nullptr);
    auto made = type->Create();
    ASSERT_TRUE(type->FindField("bodyType")->set(*made, Value(1)));  // Kinematic
    ASSERT_TRUE(type->FindField("angularVelocity")->set(*made, Value(180.f)));
    auto& rb = static_cast<RigidBody&>(rotor.AddComponent(std::move(made)));
    w.Advance(0.5);
    EXPECT_NEAR(rotor.transform().rotation(), 90.f, 0.5f);
    // Written directly later (as an animation or a copy would): seen at the next step.
    ASSERT_TRUE(type->FindField("angularVelocity")->set(rb, Value(0.f)));
    const float r = rotor.transform().rotation();
    w.Advance(0.5);
    EXPECT_NEAR(rotor.transform().rotation(), r, 1e-4f);
}

// A body at rest must not write its (unchanged) place back at every step: each write would
// make every later query walk all bodies again.
TEST(RigidBodies, RestingBodiesLeaveTheirTransformsAlone) {
    HeadlessWorld w(0.02f);
    SceneObject& k = Place(w.Create("kinematic"), {1.3f, 2.7f}, 33);
    k.AddComponent<BoxCollider>().SetOffset({0.37f, -0.21f});
    k.AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);
    SceneObject& d = Place(w.Create("floating"), {5.3f, 2.7f}, 17);
    d.AddComponent<CircleCollider>().SetOffset({0.37f, -0.21f});
    d.AddComponent<RigidBody>().SetGravityScale(0);
    w.Step(5);
    const uint64_t ks = k.transform().changeStamp(), ds = d.transform().changeStamp();
    w.Step(100);
    EXPECT_EQ(k.transform().changeStamp(), ks);
    EXPECT_EQ(d.transform().changeStamp(), ds);
}

}  // namespace
}  // namespace sv
