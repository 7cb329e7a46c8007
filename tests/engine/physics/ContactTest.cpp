#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/ContactInfo.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace sv {
namespace {

using testing::Place;
using V = std::vector<std::string>;

// Writes "<object> begin <other>" / "<object> end <other>" (with " trigger" for triggers).
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
    std::function<void(const ContactInfo&)> onBegin;

    void ContactBegin(const ContactInfo& c) override {
        Write("begin", c);
        if (onBegin) onBegin(c);
    }
    void ContactEnd(const ContactInfo& c) override { Write("end", c); }

private:
    void Write(const char* what, const ContactInfo& c) {
        EXPECT_EQ(&c.collider->object(), &object());
        log_.push_back(object().name() + " " + what + " " + c.other->object().name() +
                       (c.isTrigger ? " trigger" : ""));
    }
    std::vector<std::string>& log_;
};

class Contacts : public ::testing::Test {
protected:
    Contacts() : w(0.02f) {}  // one physics step per frame

    SceneObject& Thing(const std::string& name, Vec2 at) {
        SceneObject& o = Place(w.Create(name), at);
        o.AddComponent<ContactLog>(log);
        return o;
    }
    // Moves `o` from x0 to x1 along y = 0 by code, a small step per frame.
    void Drag(SceneObject& o, float x0, float x1, int frames) {
        for (int i = 0; i <= frames; ++i) {
            o.transform().SetPosition(
                {x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(frames), 0, 0});
            w.Step();
        }
    }
    HeadlessWorld w;
    std::vector<std::string> log;
};

TEST_F(Contacts, DraggedTriggerBeginsAndEndsOnceOverAConcaveCollider) {
    // The target's outline is cut into several pieces for the simulation; the pair still
    // begins and ends once.
    SceneObject& target = Thing("face", {0, 0});
    target.AddComponent<PolygonCollider>().SetPoints({{-1, -1}, {1, -1}, {1, 1}, {0, 0.2f}, {-1, 1}});
    SceneObject& brush = Thing("brush", {-4, 0});
    brush.AddComponent<BoxCollider>().SetTrigger(true);
    brush.AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);

    Drag(brush, -4, 4, 80);
    EXPECT_EQ(log, (V{"face begin brush trigger", "brush begin face trigger", "face end brush trigger",
                      "brush end face trigger"}));
    EXPECT_EQ(w.engine().module<PhysicsWorld>()->touchingPairCount(), 0);
}

TEST_F(Contacts, BodyRestingForSecondsStillNoticesAColliderMovedOntoIt) {
    // A dynamic body with no gravity sits still long enough to fall asleep in the simulation;
    // the dragged collider has no rigid body at all.
    SceneObject& cup = Thing("cup", {0, 0});
    cup.AddComponent<CircleCollider>().SetRadius(0.5f);
    cup.AddComponent<RigidBody>().SetGravityScale(0);
    SceneObject& pot = Thing("pot", {-4, 0});
    pot.AddComponent<BoxCollider>().SetTrigger(true);
    w.Advance(3.0);
    ASSERT_TRUE(log.empty());

    Drag(pot, -4, 4, 40);
    EXPECT_EQ(log, (V{"cup begin pot trigger", "pot begin cup trigger", "cup end pot trigger",
                      "pot end cup trigger"}));
    EXPECT_NEAR(cup.transform().position().x, 0.f, 1e-6f);  // a trigger pushes nothing
}

TEST_F(Contacts, SolidContactsReportNoTriggerAndPush) {
    SceneObject& ground = Thing("ground", {0, -1});
    ground.AddComponent<BoxCollider>().SetSize({10, 1});
    SceneObject& ball = Thing("ball", {0, 1});
    ball.AddComponent<CircleCollider>().SetRadius(0.25f);
    ball.AddComponent<RigidBody>();
    w.Advance(2.0);
    EXPECT_EQ(log, (V{"ground begin ball", "ball begin ground"}));
    EXPECT_NEAR(ball.transform().position().y, -0.25f, 0.02f);  // resting on the ground's top
}

TEST_F(Contacts, DisablingEndsContactsAndEnablingBeginsThemAgain) {
    SceneObject& area = Thing("area", {0, 0});
    auto& areaBox = area.AddComponent<BoxCollider>();
    SceneObject& item = Thing("item", {0, 0});
    item.AddComponent<BoxCollider>().SetTrigger(true);
    item.AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);
    w.Step();
    ASSERT_EQ(log.size(), 2u);
    log.clear();

    areaBox.SetEnabled(false);
    w.Step();
    EXPECT_EQ(log, (V{"area end item trigger", "item end area trigger"}));
    log.clear();
    areaBox.SetEnabled(true);
    w.Step();
    EXPECT_EQ(log, (V{"area begin item trigger", "item begin area trigger"}));
    log.clear();
    // Deactivating the object: only the side still active hears the end.
    item.SetActive(false);
    w.Step();
    EXPECT_EQ(log, V{"area end item trigger"});
}

TEST_F(Contacts, ColliderDestroyedDuringDispatchIsSkippedSafely) {
    SceneObject& truck = Thing("truck", {0, 0});
    truck.AddComponent<BoxCollider>().SetTrigger(true);
    truck.AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);
    SceneObject& obstacle = Thing("obstacle", {0, 0});
    obstacle.AddComponent<BoxCollider>();
    SceneObject& cone = Thing("cone", {0, 0});
    cone.AddComponent<BoxCollider>();
    // The truck hears first (created first) and destroys what it runs into.
    truck.GetComponent<ContactLog>()->onBegin = [&](const ContactInfo& c) {
        w.engine().Destroy(&c.other->object());
    };

    w.Step();
    // The obstacle and the cone are destroyed before they hear their begins; at the end of the
    // frame their removal ends the truck's contacts.
    EXPECT_EQ(log, (V{"truck begin obstacle trigger", "truck begin cone trigger",
                      "truck end obstacle trigger", "truck end cone trigger"}));
    EXPECT_EQ(w.engine().FindObject("obstacle"), nullptr);
    log.clear();
    w.Step(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(w.engine().module<PhysicsWorld>()->touchingPairCount(), 0);
}

TEST_F(Contacts, LayersThatDoNotCollideMakeNoContacts) {
    PhysicsLayers::SetLayersCollide(3, 5, false);
    SceneObject& a = Thing("a", {0, 0});
    a.AddComponent<BoxCollider>().SetTrigger(true);
    a.AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);
    a.SetLayer(3);
    SceneObject& b = Thing("b", {0, 0});
    b.AddComponent<BoxCollider>();
    b.SetLayer(5);
    w.Step(3);
    EXPECT_TRUE(log.empty());
    b.SetLayer(4);  // noticed at the next step
    w.Step(2);
    EXPECT_EQ(log, (V{"a begin b trigger", "b begin a trigger"}));
    PhysicsLayers::Reset();
}

}  // namespace
}  // namespace sv
