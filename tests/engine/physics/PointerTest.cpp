/*
 * Checks which object receives a press and its release when fingers touch a headless world. Each
 * test places named buttons, drives taps or drags at chosen points, and compares a log shared by
 * the buttons with the expected names and order. Hierarchy, draw-order keys, layers, collider
 * state and the order of the fingers decide who is pressed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/DrawOrder.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace sv {
namespace {

using testing::Place;
using V = std::vector<std::string>;

class PressLog : public Component {
public:
    explicit PressLog(std::vector<std::string>& log) : log_(log) {}
    void PointerPressed() override { log_.push_back(object().name() + " pressed"); }
    void PointerReleased() override { log_.push_back(object().name() + " released"); }

private:
    std::vector<std::string>& log_;
};

class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& cam = w.Create("camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
    }
    void TearDown() override {
        // Both settings are reached through static calls and are not owned by the world, so a key
        // or layer name left here would leak into the next test.
        DrawOrder::SetKeyProvider({});
        PhysicsLayers::Reset();
    }
    SceneObject& Button(const std::string& name, Vec2 at, SceneObject* parent = nullptr) {
        SceneObject& o = Place(w.Create(name, parent), at);
        o.AddComponent<BoxCollider>();
        o.AddComponent<PressLog>(log);
        return o;
    }
    HeadlessWorld w;
    std::vector<std::string> log;
};

TEST_F(Pointer, PressAndReleaseReachTheTopmostColliderOnly) {
    Button("back", {0, 0});
    SceneObject& front = Button("front", {0.5f, 0});
    // The position is local to the parent, so this one sits at x = 0.5 in the world, exactly over
    // "front".
    Button("front child", {0, 0}, &front);  // later in hierarchy order: drawn in front
    Button("elsewhere", {5, 0});

    w.Tap({0.3f, 0});  // all three are there
    EXPECT_EQ(log, (V{"front child pressed", "front child released"}));
    log.clear();
    w.Tap({-0.3f, 0});  // only the back one is there
    EXPECT_EQ(log, (V{"back pressed", "back released"}));
    log.clear();
    w.Tap({2.5f, 3});  // nothing there
    EXPECT_TRUE(log.empty());

    // The release goes to the pressed object, wherever the pointer is lifted.
    w.DragFinger(0, {5, 0}, {0, 0}, 5);
    EXPECT_EQ(log, (V{"elsewhere pressed", "elsewhere released"}));
}

TEST_F(Pointer, TheDrawOrderKeyDecidesBeforeHierarchyOrder) {
    Button("ground item", {0, 0});
    Button("backdrop", {0, 0});  // later in the hierarchy, but drawn behind by its key
    DrawOrder::SetKeyProvider([](const SceneObject& o) {
        return o.name() == "backdrop" ? DrawOrderKey{0, -5} : DrawOrderKey{0, 3};
    });
    w.Tap({0, 0});
    EXPECT_EQ(log, (V{"ground item pressed", "ground item released"}));
}

TEST_F(Pointer, IgnoredLayersDisabledCollidersAndSecondFingersPressNothing) {
    PhysicsLayers::SetName(2, "Ignore Queries");
    SceneObject& top = Button("top", {0, 0});
    top.SetLayer(2);
    SceneObject& below = Button("below", {0, 0});
    // Created last, it would otherwise be drawn in front and win anyway; moved behind, it is
    // pressed only because the layer of "top" is skipped.
    below.transform().SetSiblingIndex(0);
    w.Tap({0, 0});
    EXPECT_EQ(log, (V{"below pressed", "below released"}));
    log.clear();

    below.GetComponent<BoxCollider>()->SetEnabled(false);
    w.Tap({0, 0});
    EXPECT_TRUE(log.empty());

    // A second finger is not the primary pointer.
    below.GetComponent<BoxCollider>()->SetEnabled(true);
    // The first finger lands on empty space and stays down for a step, so the second, though right
    // over "below", is not primary.
    w.PressFinger(0, {8, 8});
    w.Step();
    w.PressFinger(1, {0, 0});
    w.Step();
    w.LiftFinger(1);
    w.LiftFinger(0);
    w.Step(2);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace sv
