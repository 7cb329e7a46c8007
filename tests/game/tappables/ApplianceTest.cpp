// The shower's spinning knob and the hinged door with its next button
// (fixtures/scenes/appliances.json).
#include <gtest/gtest.h>

#include <cmath>

#include "TapWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/CameraController.h"
#include "game/tappables/DoorScript.h"
#include "game/tappables/ShowerScript.h"

namespace sv::tap_test {
namespace {

class Appliances : public ::testing::Test {
protected:
    void SetUp() override {
        tw.w.store().SetInt("Knob", 1);  // the shower starts off whatever was stored
        tw.Load("appliances");
        tw.w.Step();
    }
    float Angle(const char* name) { return tw.Obj(name).transform().rotation(); }
    TapWorld tw;
};

TEST_F(Appliances, TheShowerTurnsAFullTurnAndTheWaterFollowsWhenTheTurnEnds) {
    EXPECT_EQ(tw.Stored("Knob"), 0);
    struct Case {
        const char* name;
        float onDirection;  // sign of the turn that switches it on
    };
    for (const Case c : {Case{"Knob", -1.f}, Case{"PushButton", 1.f}}) {
        SCOPED_TRACE(c.name);
        const float a0 = Angle(c.name);
        tw.TapObj(c.name);
        tw.Wait(0.2);
        EXPECT_GT((Angle(c.name) - a0) * c.onDirection, 10.f);
        EXPECT_FALSE(tw.Get<AudioSource>(c.name).isPlaying());  // not before the turn ends
        EXPECT_EQ(tw.Stored(c.name), 0);
        tw.Wait(0.4);
        EXPECT_TRUE(tw.Get<AudioSource>(c.name).isPlaying());
        EXPECT_EQ(tw.Stored(c.name), 1);
        tw.TapObj(c.name);
        tw.Wait(0.6);
        EXPECT_FALSE(tw.Get<AudioSource>(c.name).isPlaying());
        EXPECT_EQ(tw.Stored(c.name), 0);
        EXPECT_NEAR(std::remainder(Angle(c.name) - a0, 360.f), 0.f, 1e-3f);
    }
    EXPECT_FALSE(tw.Get<ParticleSystem>("Spray").isEmitting());
}

TEST_F(Appliances, TwentyTapsInASecondLeaveTheKnobUprightAndTheWaterAsTheLastTapSays) {
    const float a0 = Angle("Knob");
    for (int i = 0; i < 21; ++i) {
        tw.TapObj("Knob");
        tw.w.Step();
        EXPECT_FALSE(CameraController::stop);
    }
    tw.Wait(0.6);
    EXPECT_NEAR(std::remainder(Angle("Knob") - a0, 360.f), 0.f, 1e-3f);
    EXPECT_TRUE(tw.Get<ShowerScript>("Knob").running());
    EXPECT_TRUE(tw.Get<AudioSource>("Knob").isPlaying());
    EXPECT_EQ(tw.Stored("Knob"), 1);
}

TEST_F(Appliances, TheDoorRevealsItsNextButtonTappableHalfASecondAfterOpening) {
    tw.TapObj("Door");
    EXPECT_TRUE(tw.Get<DoorScript>("Door").opened());
    SceneObject* next = tw.w.engine().FindObject("NextButton");
    ASSERT_NE(next, nullptr);
    EXPECT_NE(tw.w.engine().FindObject("DoorOpenPic"), nullptr);
    EXPECT_EQ(tw.w.engine().FindObject("DoorClosedPic"), nullptr);
    EXPECT_EQ(tw.Get<BoxCollider>("Door").size(), (Vec2{0.5f, 1.f}));
    EXPECT_TRUE(tw.Get<ParticleSystem>("Glow").isPlaying());
    EXPECT_FALSE(tw.Get<Collider>("NextButton").enabled());
    tw.Wait(0.5);
    EXPECT_TRUE(tw.Get<Collider>("NextButton").enabled());

    // Closed within 0.5 s of an opening: the next opening still waits its half second.
    tw.Press({1.8f, 1.f});  // inside the open door's narrower area
    tw.Lift();
    EXPECT_FALSE(tw.Get<DoorScript>("Door").opened());
    EXPECT_EQ(tw.w.engine().FindObject("NextButton"), nullptr);
    tw.TapObj("Door");
    tw.Wait(0.1);
    tw.TapObj("Door");
    tw.TapObj("Door");
    EXPECT_TRUE(tw.Get<DoorScript>("Door").opened());
    EXPECT_FALSE(tw.Get<Collider>("NextButton").enabled());
    tw.Wait(0.3);
    EXPECT_FALSE(tw.Get<Collider>("NextButton").enabled());
    tw.Wait(0.3);
    EXPECT_TRUE(tw.Get<Collider>("NextButton").enabled());
}

}  // namespace
}  // namespace sv::tap_test
