// The tap activities and toggles: air conditioner, clock, pull-cord lamp, door bell, switches
// and look changers, on one fixture scene (fixtures/scenes/toggles.json).
#include <gtest/gtest.h>

#include <cmath>

#include "TapWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/SettingsStore.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/ItemMover.h"
#include "game/tappables/ACScript.h"
#include "game/tappables/ClockScript.h"
#include "game/tappables/CordLightScript.h"
#include "game/tappables/StateChangerObject.h"
#include "game/tappables/SwitcherObject.h"

namespace sv::tap_test {
namespace {

constexpr Vec2 kOnGear{200.f, 980.f};  // pixels: the UI button of the scene
constexpr Vec2 kEmpty{0.f, -3.5f};     // world: over nothing

// Each test gets its own TapWorld with the scene loaded and one frame already run, so the bodies
// meet components that have started. The helpers look objects up by scene name on every call and
// so read the state of the moment.
class Toggles : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Load("toggles");
        tw.w.Step();
    }
    std::string SpriteOf(const std::string& name) {
        const SpriteRenderer& r = tw.Get<SpriteRenderer>(name);
        return r.sprite ? r.sprite->path() : "none";
    }
    float MusicVolume() { return tw.Get<AudioSource>("BGMusic").volume; }
    AudioSource& SourceOf(const std::string& name) { return *tw.Get<SwitcherObject>(name).audioSource(); }

    TapWorld tw;
};

TEST_F(Toggles, ATapHoldsTheCameraForTheTouchOnlyOnEveryToggle) {
    for (const char* name :
         {"AC", "Clock", "Cord", "Bell", "Switch", "Sparkler", "Fountain", "Poster", "Robot"}) {
        SCOPED_TRACE(name);
        tw.Press(tw.At(name));
        EXPECT_TRUE(CameraController::stop);
        tw.w.Step(10);
        EXPECT_TRUE(CameraController::stop);
        tw.Lift();
        EXPECT_FALSE(CameraController::stop);
        // Some activities, such as the cord's pull, run on after the finger is gone; the wait
        // shows that none of them takes the camera again.
        tw.Wait(0.1);
        EXPECT_FALSE(CameraController::stop);
        EXPECT_FALSE(ItemMover::instance->tappedItem);
    }
}

// Five taps go through three looks, so the fourth and fifth must repeat the first two. touchCount
// is the element that comes next: after five taps element 1 is shown and the counter stands at 5
// mod 3 = 2.
TEST_F(Toggles, LookChangersCycleAndWrapInBothModes) {
    struct Case {
        const char* name;
        std::vector<std::string> looks;
    };
    const Case cases[] = {
        {"Poster",
         {"sprites/red.svg", "sprites/green.svg", "sprites/blue.svg", "sprites/red.svg",
          "sprites/green.svg"}},
        {"Robot", {"look_a", "look_b", "look_c", "look_a", "look_b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        for (size_t i = 0; i < c.looks.size(); ++i) {
            tw.TapObj(c.name);
            seen.push_back(std::string(c.name) == "Poster" ? SpriteOf(c.name)
                                                           : tw.Get<Animator>(c.name).currentStateName());
        }
        EXPECT_EQ(seen, c.looks);
        EXPECT_EQ(tw.Get<StateChangerObject>(c.name).touchCount, 2);
    }
    // The animation state is drawn: look_b scales the robot to 2.
    EXPECT_FLOAT_EQ(tw.Obj("Robot").transform().localScale().x, 2.f);
}

TEST_F(Toggles, ASwitchInObjectModeShowsAndHidesWithItsLoopAndSilencesTheMusicMeanwhile) {
    tw.TapObj("Switch");
    // FindObject sees only active objects, so the light can be looked up only after the tap that
    // shows it. The pointer is kept because the same search would find nothing once the second tap
    // hides it.
    SceneObject* shown = tw.w.engine().FindObject("Light");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeSelf());
    AudioSource& s = SourceOf("Switch");
    EXPECT_TRUE(s.isPlaying());
    ASSERT_TRUE(s.clip);
    EXPECT_EQ(s.clip->path(), "sounds/hum.wav");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
    Animator& swing = tw.Get<Animator>("Switch");
    EXPECT_TRUE(swing.enabled());
    tw.Wait(0.25);
    EXPECT_NE(tw.Obj("Switch").transform().localRotation(), 0.f);

    tw.TapObj("Switch");
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(s.clip);
    EXPECT_FALSE(swing.enabled());
    EXPECT_FLOAT_EQ(tw.Obj("Switch").transform().localRotation(), 0.f);  // rebound to its pose
    EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
}

// The sound ends about 3 s after the last tap. In the second round the taps fall at 0 and 2.5 s:
// at 3.5 s the first tap's time is over but the sound must still play, and at 5.6 s, 3.1 s after
// the second tap, it must have stopped.
TEST_F(Toggles, AOneShotSwitchReplaysEachTapAndItsSoundEndsWithTheLastTapsEffect) {
    ParticleSystem& sparks = tw.Get<ParticleSystem>("Sparks");
    tw.TapObj("Sparkler");
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_TRUE(SourceOf("Sparkler").isPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
    // touchCount is true when the next tap will switch on. A one-shot switch has no off tap, so
    // the flag does not flip here as it does on an ordinary switch.
    EXPECT_TRUE(tw.Get<SwitcherObject>("Sparkler").touchCount);  // every tap switches on
    tw.Wait(3.1);
    EXPECT_FALSE(SourceOf("Sparkler").isPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);  // the music comes back with the end of the sound

    // A second tap 2.5 s after the first owns the sound: the first timer does not cut it.
    tw.TapObj("Sparkler");
    tw.Wait(2.5);
    tw.TapObj("Sparkler");
    tw.Wait(1.0);
    EXPECT_TRUE(SourceOf("Sparkler").isPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
    tw.Wait(2.1);
    EXPECT_FALSE(SourceOf("Sparkler").isPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
}

// The silence is counted, not flagged. Switch takes one hold and Fountain a second; switching
// Switch off leaves one, so the volume stays 0 until Fountain lets go. With a plain flag the first
// release would bring the music back too early.
TEST_F(Toggles, TheMusicComesBackOnlyWhenTheLastSilencingSwitchLetsGoOrGoesAway) {
    tw.TapObj("Switch");
    tw.TapObj("Fountain");
    EXPECT_TRUE(tw.Get<ParticleSystem>("Jet").isPlaying());
    tw.TapObj("Switch");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
    tw.TapObj("Fountain");
    EXPECT_FALSE(tw.Get<ParticleSystem>("Jet").isPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);

    // A switch left on when its scene goes away gives the music back.
    tw.TapObj("Switch");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
    tw.w.engine().Destroy(&tw.Obj("Switch"));
    tw.w.Step();
    EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
    // The count is static and outlives the switches, so a hold not given back on destruction would
    // keep the music silent in the next scene.
    EXPECT_EQ(SwitcherObject::bgMusicHolds, 0);
}

// StartActivity is called directly, so the switch's own conditions are tested and not the
// controller's choice of what was tapped. An ignored tap leaves touchCount true, which for this
// switch means off.
TEST_F(Toggles, ASwitchIgnoresATapWhileAnItemIsCarriedOrOnTheUi) {
    SwitcherObject& sw = tw.Get<SwitcherObject>("Switch");
    ItemMover::selectedItem = &tw.Obj("Toy");
    sw.StartActivity();
    EXPECT_TRUE(sw.touchCount);
    EXPECT_FALSE(CameraController::stop);
    // selectedItem is static and must be cleared here, or the next call would be refused because
    // of the carried toy and tell nothing about the UI.
    ItemMover::selectedItem.reset();

    tw.w.PressFingerOnScreen(0, kOnGear);
    tw.w.Step();
    sw.StartActivity();
    EXPECT_TRUE(sw.touchCount);
    EXPECT_FALSE(CameraController::stop);
    EXPECT_FALSE(SourceOf("Switch").isPlaying());
    tw.Lift();

    // A disabled switch ignores the tap too; the controller still remembers the object.
    sw.SetEnabled(false);
    tw.TapObj("Switch");
    EXPECT_TRUE(sw.touchCount);
    EXPECT_FALSE(CameraController::stop);
}

// The minute hand's angle falls by 12 in a second, or by 120 in fast mode, so the hour hand's must
// fall by 1 or 10. The third round goes back to normal, to show that speed and pitch are restored
// as well as raised.
TEST_F(Toggles, TheHourHandTurnsAtOneTwelfthOfTheMinuteHandAndTheTickFollowsFastMode) {
    const Transform& minute = tw.Obj("Minute").transform();
    const Transform& hour = tw.Obj("Hour").transform();
    AudioSource& tick = tw.Get<AudioSource>("Tick");
    struct Mode {
        bool fast;
        float speed;
        float pitch;
    };
    for (const Mode m : {Mode{false, 12.f, 1.f}, Mode{true, 120.f, 1.5f}, Mode{false, 12.f, 1.f}}) {
        SCOPED_TRACE(m.fast);
        if (tw.Get<ClockScript>("Clock").fastMode() != m.fast) tw.TapObj("Clock");
        EXPECT_FLOAT_EQ(tick.pitch, m.pitch);
        tw.w.Step();  // the hands take the angles of the frame before
        const float m0 = minute.rotation(), h0 = hour.rotation();
        tw.w.Step(60);
        const float dm = minute.rotation() - m0, dh = hour.rotation() - h0;
        EXPECT_NEAR(dm, -m.speed, 1e-2f);  // clockwise, one second
        EXPECT_NEAR(dh * 12.f, dm, 1e-2f);
    }
}

// Counted from the tap: at 0.25 s the cord is below its rest and the key is still 0, at 0.55 s the
// lamp has switched and the key is 1, and at 1.15 s the cord is back.
TEST_F(Toggles, ThePullCordSwitchesTheLampWhenThePullEndsAndWritesItsKeyThen) {
    const Vec3 rest = tw.Obj("Cord").transform().localPosition();
    EXPECT_EQ(tw.Stored("Cord"), 0);
    tw.TapObj("Cord");
    tw.Wait(0.25);
    EXPECT_LT(tw.Obj("Cord").transform().localPosition().y, rest.y);
    EXPECT_EQ(tw.Stored("Cord"), 0);  // not yet: the lamp goes on when the pull is done
    tw.Wait(0.3);
    EXPECT_EQ(tw.Stored("Cord"), 1);
    ASSERT_NE(tw.w.engine().FindObject("Bulb"), nullptr);
    tw.Wait(0.6);
    EXPECT_FLOAT_EQ(tw.Obj("Cord").transform().localPosition().y, rest.y);

    // Quick pulls never leave the cord lower than its rest.
    for (int i = 0; i < 7; ++i) tw.TapObj("Cord");
    tw.Wait(1.5);
    EXPECT_FLOAT_EQ(tw.Obj("Cord").transform().localPosition().y, rest.y);
    EXPECT_EQ(tw.Stored("Cord"), 0);  // eight pulls in all: off
    // FindObject passes over inactive objects, so null here means that the bulb is hidden.
    EXPECT_EQ(tw.w.engine().FindObject("Bulb"), nullptr);
    EXPECT_FALSE(tw.Get<CordLightScript>("Cord").isOn());
}

// Lifting has to bring the bell back to rotation 0 as well as disable its animator, since a swing
// cut off midway would otherwise leave it hanging askew.
TEST_F(Toggles, TheBellSwingsOnlyWhileTheFingerIsDown) {
    Animator& a = tw.Get<Animator>("Bell");
    EXPECT_FALSE(a.enabled());
    tw.Press(tw.At("Bell"));
    tw.Wait(0.25);
    EXPECT_TRUE(a.enabled());
    EXPECT_GT(tw.Obj("Bell").transform().localRotation(), 1.f);
    tw.Lift();
    EXPECT_FALSE(a.enabled());
    EXPECT_FLOAT_EQ(tw.Obj("Bell").transform().localRotation(), 0.f);
}

// Twenty is even, so each two-way toggle must end as it began, switched off. Sparkler instead runs
// out by its own timer, for which the 4 s wait is long enough, and a changer with three looks ends
// at 20 mod 3 = 2.
TEST_F(Toggles, TwentyTapsInASecondLeaveEveryToggleConsistentAndTheCameraFree) {
    for (const char* name :
         {"AC", "Clock", "Cord", "Bell", "Switch", "Sparkler", "Fountain", "Poster", "Robot"}) {
        SCOPED_TRACE(name);
        for (int i = 0; i < 20; ++i) {
            tw.TapObj(name);
            tw.w.Step();
        }
        EXPECT_FALSE(CameraController::stop);
    }
    tw.Wait(4.0);
    EXPECT_FALSE(tw.Get<ACScript>("AC").isOn());
    EXPECT_EQ(tw.Stored("isAcOn"), 0);
    EXPECT_FALSE(tw.Get<ClockScript>("Clock").fastMode());
    EXPECT_EQ(tw.Stored("Cord"), 0);
    EXPECT_TRUE(tw.Get<SwitcherObject>("Switch").touchCount);
    EXPECT_FALSE(SourceOf("Switch").isPlaying());
    EXPECT_FALSE(SourceOf("Sparkler").isPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
    EXPECT_EQ(tw.Get<StateChangerObject>("Poster").touchCount, 2);  // 20 taps: element 1 last
}

// First finger 0 rests on nothing while finger 1 taps the AC in vain. Then finger 0 holds the AC,
// which switches on at the press, while finger 1 comes and goes elsewhere without disturbing it or
// the camera hold.
TEST_F(Toggles, OnlyTheFirstFingerTaps) {
    tw.w.PressFinger(0, kEmpty);
    tw.w.Step();
    tw.w.PressFinger(1, tw.At("AC"));
    tw.w.Step();
    tw.w.LiftFinger(1);
    tw.w.Step();
    EXPECT_FALSE(tw.Get<ACScript>("AC").isOn());
    tw.Lift();

    tw.w.PressFinger(0, tw.At("AC"));
    tw.w.Step();
    tw.w.PressFinger(1, kEmpty);
    tw.w.Step();
    EXPECT_TRUE(tw.Get<ACScript>("AC").isOn());
    EXPECT_TRUE(CameraController::stop);
    tw.w.LiftFinger(1);
    tw.w.Step();
    tw.Lift();
    tw.Wait(0.1);
    EXPECT_FALSE(CameraController::stop);
}

// ---------------------------------------------------------------- the air conditioner's start

struct AcStart {
    const char* what;
    int gate;      // under the scene's name; -1: absent
    int storedOn;  // "isAcOn" before the scene starts
    bool on;       // after start
    int keyAfter;  // "isAcOn" after start
};

// The Toggles fixture does not serve here, because the store has to be filled before the scene
// loads and that fixture loads it in SetUp.
class AirConditionerStart : public ::testing::TestWithParam<AcStart> {};

TEST_P(AirConditionerStart, FollowsTheSceneStateGate) {
    const AcStart c = GetParam();
    TapWorld tw;
    if (c.gate >= 0) tw.w.store().SetInt(TapWorld::kSceneName, c.gate);
    tw.w.store().SetInt("isAcOn", c.storedOn);
    tw.Load("toggles");
    tw.w.Step();
    EXPECT_EQ(tw.Get<ACScript>("AC").isOn(), c.on);
    // Gate 1 brings the stored state back. With no gate or gate 0 a stored 1 is cleared to 0,
    // while gate 2 starts the AC off and leaves the stored 1 alone.
    EXPECT_EQ(tw.Stored("isAcOn"), c.keyAfter);
    EXPECT_EQ(tw.Get<AudioSource>("AC").isPlaying(), c.on);
    EXPECT_EQ(tw.Get<ParticleSystem>("AcAir").isPlaying(), c.on);
    const SpriteRenderer& lamp = tw.Get<SpriteRenderer>("AcLamp");
    // Without the gate the lamp keeps the scene's look; with it, it shows the state.
    const char* expected = c.gate == 1 ? (c.on ? "sprites/on.svg" : "sprites/off.svg") : "sprites/box.svg";
    EXPECT_EQ(lamp.sprite->path(), expected);
    // The key follows the next change at once.
    tw.TapObj("AC");
    EXPECT_EQ(tw.Stored("isAcOn"), c.on ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AirConditionerStart,
                         ::testing::Values(AcStart{"fresh store", -1, 0, false, 0},
                                           AcStart{"gate absent, was on", -1, 1, false, 0},
                                           AcStart{"gate 0, was on", 0, 1, false, 0},
                                           AcStart{"gate 1, was on", 1, 1, true, 1},
                                           AcStart{"gate 1, was off", 1, 0, false, 0},
                                           AcStart{"gate 2 changes nothing", 2, 1, false, 1}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             // gtest wants names of letters, digits and underscores, distinct from
                             // each other, so "gate 0, was on" becomes "gate_0__was_on". The cast
                             // is needed because isalnum is undefined for negative char values.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(SwitcherSource, AnAddedSourceIsFullVolumeAndMutedWhileSoundIsOff) {
    TapWorld tw;
    // Sound is turned off before the load, so the setting is already off when the switch adds its
    // source.
    GameManager::soundState = false;
    tw.Load("toggles");
    tw.w.Step();
    const AudioSource& s = *tw.Get<SwitcherObject>("Sparkler").audioSource();
    EXPECT_FLOAT_EQ(s.volume, 1.f);
    EXPECT_TRUE(s.mute);
    EXPECT_TRUE(s.loop);
    EXPECT_FALSE(s.playOnStart);
}

}  // namespace
}  // namespace sv::tap_test
