// Animated props (fixtures/scenes/props.json): one-time plays and the animation events their
// clips call, the helicopter's rotor, looping props on the shared loop channel, the exhaust
// fan's pull handle, a vehicle's wheel events and drifting clouds.
#include <gtest/gtest.h>

#include "TapWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/CameraController.h"
#include "game/core/SoundManager.h"
#include "game/tappables/CloudAnimation.h"
#include "game/tappables/ExhaustScript.h"
#include "game/tappables/LoopAnimation.h"

namespace sv::tap_test {
namespace {

// Each test runs in its own TapWorld, so a prop switched on in one test is off again in the next;
// the single step gives the components a first frame before any check.
class Props : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Load("props");
        tw.w.Step();
    }
    AudioSource& Loop() { return *SoundManager::instance->loopSource.get(); }
    TapWorld tw;
};

TEST_F(Props, AOneTimePropPlaysOnceAndItsClipCallsItsEvents) {
    Animator& a = tw.Get<Animator>("Toy");
    tw.TapObj("Toy");
    EXPECT_EQ(a.currentStateName(), "toy_play");
    EXPECT_FALSE(tw.Get<Collider>("Toy").enabled());
    // The waits add up to 0.35, 0.55, 0.75 and 1.15 s plus the few frames the taps take, so each
    // check falls a little after the clip event it depends on.
    tw.Wait(0.35);
    tw.TapObj("Toy");  // no second play: the tap area is off
    EXPECT_LT(a.normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(tw.Obj("Toy").transform().localScale().x, -1.f);  // FlipObject at 0.3 s
    tw.Wait(0.2);
    EXPECT_TRUE(tw.Get<ParticleSystem>("Puff").isPlaying());  // PlayParticleSystem at 0.4 s
    EXPECT_EQ(tw.Obj("Puff").transform().position().xy(), tw.At("Toy"));
    tw.Wait(0.2);
    // A scale of 1 here, after -1 at the earlier check, means the clip flipped the toy a second
    // time in between.
    EXPECT_FLOAT_EQ(tw.Obj("Toy").transform().localScale().x, 1.f);
    EXPECT_TRUE(tw.Get<AudioSource>("Toy").isPlaying());
    tw.Wait(0.4);  // EndAnimation at 1 s
    EXPECT_TRUE(tw.Get<Collider>("Toy").enabled());
    EXPECT_FALSE(tw.Get<AudioSource>("Toy").isPlaying());
    EXPECT_FALSE(tw.Get<ParticleSystem>("Puff").isEmitting());
    EXPECT_EQ(a.currentStateName(), "Idle");  // rebound
    EXPECT_FALSE(CameraController::stop);
}

TEST_F(Props, TheHelicoptersRotorSpinsOnlyUntilTheEndOfItsAnimation) {
    RigidBody& rotor = tw.Get<RigidBody>("Rotor");
    tw.TapObj("helicopter");
    // The two checks fall at about 0.5 s and 1.1 s, on either side of the animation's end.
    tw.Wait(0.5);
    EXPECT_FLOAT_EQ(rotor.angularVelocity(), 90.f);
    EXPECT_TRUE(tw.Get<Animator>("Blades").enabled());
    tw.Wait(0.6);
    EXPECT_FLOAT_EQ(rotor.angularVelocity(), 0.f);
    EXPECT_FALSE(tw.Get<Animator>("Blades").enabled());
}

TEST_F(Props, ALoopingPropRunsWithTheLoopChannelAndSwitchingItOffStopsThatChannel) {
    tw.TapObj("Fan");
    EXPECT_TRUE(tw.Get<LoopAnimation>("Fan").on());
    // The on state is stored under the object's own name, 1 for on and 0 for off.
    EXPECT_EQ(tw.Stored("Fan"), 1);
    EXPECT_TRUE(Loop().isPlaying());
    EXPECT_EQ(tw.Get<Animator>("Fan").currentStateName(), "fan_loop");
    EXPECT_TRUE(tw.Get<ParticleSystem>("Breeze").isPlaying());
    tw.Wait(0.5);
    EXPECT_GT(tw.Obj("Fan").transform().localRotation(), 10.f);
    // The channel now plays another clip, yet the fan's switch-off below must still silence it:
    // the prop stops the channel without regard to whose sound is on it.
    SoundManager::instance->PlayLoop(SoundManager::instance->buttonClick);  // something else takes it
    tw.TapObj("Fan");
    EXPECT_FALSE(Loop().isPlaying());
    EXPECT_EQ(tw.Stored("Fan"), 0);
    EXPECT_FALSE(tw.Get<Animator>("Fan").enabled());
    // Switching off must put the rotation back to 0, not freeze the blades at the angle they had
    // reached.
    EXPECT_FLOAT_EQ(tw.Obj("Fan").transform().localRotation(), 0.f);
}

// Builds its worlds by hand instead of using the fixture, because the store has to be filled
// before the scene loads, and each gate value needs a fresh world.
TEST(PropStart, ALoopingPropIsRestoredOnlyUnderTheGateAndTheExhaustAlwaysStartsOff) {
    for (int gate : {0, 1}) {
        SCOPED_TRACE(gate);
        TapWorld tw;
        tw.w.store().SetInt(TapWorld::kSceneName, gate);
        tw.w.store().SetInt("Fan", 1);
        tw.w.store().SetInt("Handle", 1);
        tw.Load("props");
        tw.w.Step();
        EXPECT_EQ(tw.Get<LoopAnimation>("Fan").on(), gate == 1);
        EXPECT_EQ(SoundManager::instance->loopSource->isPlaying(), gate == 1);
        // With the gate at 0 the fan stays off but its stored 1 is kept; the handle's stored 1 is
        // overwritten with 0 under both gates.
        EXPECT_EQ(tw.Stored("Fan"), 1);
        EXPECT_FALSE(tw.Get<ExhaustScript>("Handle").turning());
        EXPECT_EQ(tw.Stored("Handle"), 0);
    }
}

TEST_F(Props, TheExhaustHandleGoesUpAndBackAndTheFanTurnsWhenTheFirstMoveEnds) {
    RigidBody& blades = tw.Get<RigidBody>("Blades2");
    tw.TapObj("Handle");
    tw.Wait(0.45);
    EXPECT_GT(tw.Obj("Handle").transform().localPosition().y, 2.81f);  // nearly up
    EXPECT_FLOAT_EQ(blades.angularVelocity(), 0.f);
    EXPECT_EQ(tw.Stored("Handle"), 0);
    // About 0.55 s after the tap the upward move is over, and only then does the key turn to 1; at
    // 0.45 s both the key and the blades were still unchanged.
    tw.Wait(0.1);
    EXPECT_EQ(tw.Stored("Handle"), 1);
    tw.Wait(0.6);
    EXPECT_FLOAT_EQ(tw.Obj("Handle").transform().localPosition().y, 2.716f);
    EXPECT_FLOAT_EQ(blades.angularVelocity(), 200.f);
    EXPECT_TRUE(tw.Get<AudioSource>("Handle").isPlaying());
    tw.TapObj("Handle");
    tw.Wait(0.6);
    EXPECT_FLOAT_EQ(blades.angularVelocity(), 0.f);
    EXPECT_EQ(tw.Stored("Handle"), 0);
}

TEST_F(Props, AVehiclesClipTurnsItsWheelsAndSwitchesItsColliderAndSmoke) {
    tw.Get<Animator>("Truck").SetEnabled(true);
    RigidBody& wheel = tw.Get<RigidBody>("WheelA");
    // The state expected at `t` seconds after the animator is enabled; both wheels share one
    // speed.
    struct At {
        double t;
        float wheel;
        bool collider;
        bool smoke;
    };
    double now = 0.0;
    for (const At a :
         {At{0.2, 360.f, true, false}, At{0.35, -360.f, true, false}, At{0.5, -360.f, false, true},
          At{0.7, -360.f, true, false}, At{0.9, 0.f, true, false}}) {
        SCOPED_TRACE(a.t);
        // The rows hold absolute times, so the wait is the difference from the row before: 0.2,
        // then 0.15, 0.15, 0.2 and 0.2 s.
        tw.Wait(a.t - now);
        now = a.t;
        EXPECT_FLOAT_EQ(wheel.angularVelocity(), a.wheel);
        EXPECT_FLOAT_EQ(tw.Get<RigidBody>("WheelB").angularVelocity(), a.wheel);
        EXPECT_EQ(tw.Get<Collider>("Truck").enabled(), a.collider);
        EXPECT_EQ(tw.Get<ParticleSystem>("Smoke").isEmitting(), a.smoke);
    }
}

TEST_F(Props, CloudsAppearAtTheirPaceDriftToTheBoxAndAreRemovedThere) {
    CloudAnimation& sky = tw.Get<CloudAnimation>("Sky");
    ASSERT_EQ(sky.clouds.size(), 1u);
    // This raw pointer is good only while the cloud lives, about a second, so it must not be used
    // after the long wait below.
    SceneObject* first = sky.clouds[0].get();
    ASSERT_NE(first, nullptr);
    const float y = first->transform().position().y;
    EXPECT_GE(y, 3.f);
    EXPECT_LE(y, 4.f);
    tw.Wait(0.3);
    // At 10 units per second 0.3 s covers 3 units, so -5 means a start near -8; the tolerance of
    // 0.2 leaves room for one frame's travel, about 0.17.
    EXPECT_NEAR(first->transform().position().x, -5.f, 0.2f);
    EXPECT_EQ(sky.clouds.size(), 1u);
    tw.Wait(0.3);
    EXPECT_EQ(sky.clouds.size(), 2u);
    tw.Wait(5.0);  // 10 units at 10 per second: every cloud arrives within a second
    EXPECT_LE(sky.clouds.size(), 2u);
    // Puts a ceiling on the objects in the scene itself, which the size of the sky's own list does
    // not show.
    EXPECT_LE(tw.w.engine().FindObjectsWithTag("Untagged").size(), 40u);
}

}  // namespace
}  // namespace sv::tap_test
