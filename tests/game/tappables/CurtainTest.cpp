// Curtains, curtain buttons, shutters and sliding doors (fixtures/scenes/curtains.json): the
// toggle, the dead tap area during the animation, the state keys, reshaped tap areas, the
// objects shown while open, and the start under the scene-state gate.
#include <gtest/gtest.h>

#include "TapWorld.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/CameraController.h"
#include "game/tappables/CurtainControl.h"

namespace sv::tap_test {
namespace {

struct Member {
    const char* controller;           // the object with the controller (its name is the state key)
    const char* tapAt;                // where a finger taps it; empty: reached by a call by name
    const char* area;                 // an object whose collider is the tap area
    std::vector<const char*> extras;  // shown while open
};

// The pair is tapped on its left half but checked on its right, which shows that one tap deadens
// both halves. Each controller name doubles as its key in the store.
const Member kMembers[] = {
    {"Curtains", "LeftCurtain", "RightCurtain", {}},
    {"ButtonCurtain", "ButtonCurtain", "ButtonCurtain", {"Next1"}},
    {"SingleCurtain", "SingleCurtain", "SingleCurtain", {}},
    {"Shutter", "Shutter", "Shutter", {"Next2", "OpenDoor"}},
    {"BareShutter", "BareShutter", "BareShutter", {}},
    {"Slider", "", "Slider", {"Next3"}},
};

class Curtains : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Load("curtains");
        tw.w.Step();
    }
    // An empty tapAt makes *m.tapAt the terminating zero, so the handler is called directly. That
    // path needs no live collider, so it says nothing about whether the tap area is dead.
    void Toggle(const Member& m) {
        if (*m.tapAt)
            tw.TapObj(m.tapAt);
        else
            tw.Obj(m.controller).CallByName("OnCurtainTap");
    }
    // Relies on FindObject giving null for a hidden object, so false means not shown rather than
    // missing from the scene.
    bool Shown(const char* name) { return tw.w.engine().FindObject(name) != nullptr; }
    CurtainControl& Control(const Member& m) { return tw.Get<CurtainControl>(m.controller); }

    TapWorld tw;
};

TEST_F(Curtains, ATapOpensWithTheTapAreaDeadUntilTheAnimationEndsAndTheNextCloses) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.controller);
        Toggle(m);
        EXPECT_TRUE(Control(m).open());
        EXPECT_EQ(tw.Stored(m.controller), 1);  // at the moment it changes
        EXPECT_EQ(tw.Get<Animator>(m.controller).currentStateName(), "curtain_open");
        EXPECT_FALSE(tw.Get<Collider>(m.area).enabled());
        for (const char* e : m.extras) EXPECT_TRUE(Shown(e)) << e;
        EXPECT_FALSE(CameraController::stop);

        // Only members reached by a finger are tried here, since a call by name would bypass the
        // disabled collider that this step is about.
        if (*m.tapAt) {
            tw.TapObj(m.tapAt);  // during the animation: nothing under the finger takes it
            EXPECT_TRUE(Control(m).open());
        }
        tw.Wait(0.55);
        EXPECT_TRUE(tw.Get<Collider>(m.area).enabled());

        Toggle(m);
        EXPECT_FALSE(Control(m).open());
        EXPECT_EQ(tw.Stored(m.controller), 0);
        EXPECT_EQ(tw.Get<Animator>(m.controller).currentStateName(), "curtain_close");
        for (const char* e : m.extras) EXPECT_FALSE(Shown(e)) << e;
        // Waiting out the closing animation also proves that the area comes back after a close,
        // not just after an opening.
        tw.Wait(0.55);
        EXPECT_TRUE(tw.Get<Collider>(m.area).enabled());
    }
}

TEST_F(Curtains, OpeningReshapesTheTapAreasAndClosingRestoresThem) {
    struct Shape {
        const char* object;
        Vec2 openOffset, openSize;
    };
    const Shape shapes[] = {{"LeftCurtain", {-0.25f, 0.f}, {0.5f, 1.f}},
                            {"RightCurtain", {0.25f, 0.f}, {0.5f, 1.f}},
                            {"Shutter", {0.f, 0.2f}, {1.f, 0.6f}},
                            {"Slider", {0.1f, 0.f}, {0.6f, 1.f}}};
    tw.TapObj("LeftCurtain");
    tw.TapObj("Shutter");
    tw.Obj("Slider").CallByName("OnCurtainTap");
    // Checked with no wait after the taps: the new shape applies as soon as the state changes, not
    // when the animation ends.
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.object);
        EXPECT_EQ(tw.Get<BoxCollider>(s.object).offset(), s.openOffset);
        EXPECT_EQ(tw.Get<BoxCollider>(s.object).size(), s.openSize);
    }
    // The areas are dead while the opening animation runs, so without this wait the closing taps
    // would hit nothing.
    tw.Wait(0.6);
    // Closing through the right half what the left half opened shows that both halves drive the
    // same controller.
    tw.TapObj("RightCurtain");
    tw.TapObj("Shutter");
    tw.Obj("Slider").CallByName("OnCurtainTap");
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.object);
        EXPECT_EQ(tw.Get<BoxCollider>(s.object).offset(), (Vec2{0.f, 0.f}));
        EXPECT_EQ(tw.Get<BoxCollider>(s.object).size(), (Vec2{1.f, 1.f}));
    }
}

// At twenty taps a second the last falls near 0.95 s. The tap at about 0.55 s has by then deadened
// the area again until roughly 1.1 s, so there are two toggles and the curtain ends closed. A much
// shorter animation would let a third tap through and change the expected result.
TEST_F(Curtains, TwentyTapsInASecondToggleOnlyWhenTheAreaIsBackAndLeaveTheCameraFree) {
    for (const Member& m : kMembers) {
        if (!*m.tapAt) continue;
        SCOPED_TRACE(m.controller);
        for (int i = 0; i < 20; ++i) {
            tw.TapObj(m.tapAt);
            tw.w.Step();
            EXPECT_FALSE(CameraController::stop);
        }
        tw.Wait(0.6);
        // Taps at 0 and about 0.55 s took effect: open, then closed again.
        EXPECT_FALSE(Control(m).open());
        EXPECT_EQ(tw.Stored(m.controller), 0);
        EXPECT_TRUE(tw.Get<Collider>(m.area).enabled());
    }
}

// One start-up situation: the value stored under the scene's name (the gate), the value stored for
// every controller, and what each curtain should look like after loading.
struct GateCase {
    const char* what;
    int gate;  // -1: absent
    int stored;
    bool open;
    const char* state;  // the animator's state after start
};

// Builds its own TapWorld in the test body instead of using the Curtains fixture, whose SetUp
// loads the scene before a test could fill the store.
class CurtainStart : public ::testing::TestWithParam<GateCase> {};

TEST_P(CurtainStart, FollowsTheSceneStateGate) {
    const GateCase c = GetParam();
    TapWorld tw;
    // Both kinds of key must be in the store before Load, because the curtains take their starting
    // state from them. A gate of -1 leaves the key unwritten.
    if (c.gate >= 0) tw.w.store().SetInt(TapWorld::kSceneName, c.gate);
    for (const Member& m : kMembers) tw.w.store().SetInt(m.controller, c.stored);
    tw.Load("curtains");
    tw.w.Step();
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.controller);
        EXPECT_EQ(tw.Get<CurtainControl>(m.controller).open(), c.open);
        EXPECT_EQ(tw.Get<Animator>(m.controller).currentStateName(), c.state);
        EXPECT_EQ(tw.Stored(m.controller), c.stored);  // start writes nothing
        // Holds for the restored open state too: unlike a tap, starting open does not show the
        // extras.
        for (const char* e : m.extras) EXPECT_EQ(tw.w.engine().FindObject(e), nullptr) << e;
    }
    // A curtain restored as open also gets its open tap area, sampled here on the shutter: height
    // 0.6 instead of 1.
    EXPECT_EQ(tw.Get<BoxCollider>("Shutter").size(), (c.open ? Vec2(1.f, 0.6f) : Vec2(1.f, 1.f)));
}

// Of these gates only 1 lets the stored value through; absent, 0 and 2 stay in Idle although 1 is
// stored. With the gate at 1, a stored 0 gives curtain_close, which tells a restored closed
// curtain from an untouched one. The labels become test name suffixes, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, CurtainStart,
                         ::testing::Values(GateCase{"absent", -1, 1, false, "Idle"},
                                           GateCase{"zero", 0, 1, false, "Idle"},
                                           GateCase{"open", 1, 1, true, "curtain_open"},
                                           GateCase{"closed", 1, 0, false, "curtain_close"},
                                           GateCase{"two", 2, 1, false, "Idle"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace sv::tap_test
