// The fire-fighting play: the fire site's hose, tank and flames, the control-room board's
// dispatch, the water spot and the obstacle clearing (fixtures/scenes/fire_site.json,
// control_room.json, control_room_no_nozzle.json, fire_props.json).
#include <gtest/gtest.h>

#include "TapWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/tappables/FireSystemBoad.h"
#include "game/tappables/SoundsAndPS.h"
#include "game/tappables/SoundsAndPSOnly.h"
#include "tools/monkey/TouchStream.h"
#include "tools/monkey/WorldInvariants.h"

namespace sv::tap_test {
namespace {

constexpr Vec2 kOnScene{0.f, -2.f};       // world: inside the backdrop, over nothing else
constexpr Vec2 kOffBackdrop{8.f, 0.f};    // world: in view, outside the backdrop
constexpr Vec2 kOnRefill{1560.f, 240.f};  // pixels: the refill button (inside the backdrop)

// One of the fire scenes, stepped once.
class FireWorld {
public:
    explicit FireWorld(const std::string& scene, float dt = 1.f / 60.f) : tw(dt) {
        tw.Load(scene);
        tw.w.Step();
    }
    float Level() { return tw.Get<UiImage>("Gauge").fillAmount(); }
    float Alpha(const std::string& flame) { return tw.Get<SpriteRenderer>(flame).color.a; }
    bool Jet() { return tw.Get<ParticleSystem>("Jet").isEmitting(); }
    AudioSource& Loop() { return tw.Get<AudioSource>("Loop"); }
    bool LoopPlays() { return Loop().isPlaying(); }
    bool RefillPressable() { return tw.Get<UiButton>("Refill").interactable; }
    bool LampBlinks() { return tw.Get<Animator>("RedLight").enabled(); }
    void Pause(bool paused) {
        GameManager::instance->gamePaused = paused;
        Time::SetTimeScale(paused ? 0.f : 1.f);
    }
    TapWorld tw;
};

struct FireSite : FireWorld {
    FireSite(float dt = 1.f / 60.f) : FireWorld("fire_site", dt) {}
    SoundsAndPS& site() { return *tw.w.engine().FindComponent<SoundsAndPS>(true); }
};

// Off the flames: the spray's collider lies elsewhere.
void AimAway(TapWorld& tw) {
    tw.Obj("Nozal").transform().SetPosition(Vec3{-3.f, -3.5f, 0.f});
}

TEST(FireSite, TheTankDrainsByGameTimeAtAnyFrameRateAndHoldsAtTimeScaleZero) {
    for (const float dt : {1.f / 60.f, 1.f / 120.f, 1.f / 30.f}) {
        SCOPED_TRACE(1.f / dt);
        FireSite f(dt);
        AimAway(f.tw);
        f.tw.Press(kOnScene);
        f.tw.Wait(2.0);
        EXPECT_NEAR(f.Level(), 1.f - 2.f * SoundsAndPS::kDrainPerSecond, 0.002f);
        EXPECT_TRUE(f.Jet());
        // The settings panel's freeze (time scale 0) holds the tank with the finger still down.
        Time::SetTimeScale(0.f);
        const float held = f.Level();
        f.tw.w.Step(60);
        EXPECT_FLOAT_EQ(f.Level(), held);
        Time::SetTimeScale(1.f);
    }
}

TEST(FireSite, AFullTankLastsTwoThousandFramesAtSixtyAndThenTheJetStops) {
    FireSite f;
    AimAway(f.tw);
    f.tw.Press(kOnScene);
    EXPECT_TRUE(f.LoopPlays());
    f.tw.w.Step(1990);
    EXPECT_GT(f.Level(), 0.f);
    EXPECT_TRUE(f.Jet());
    EXPECT_FALSE(f.RefillPressable());
    f.tw.w.Step(15);
    EXPECT_EQ(f.Level(), 0.f);
    EXPECT_FALSE(f.Jet());
    EXPECT_FALSE(f.LoopPlays());
    EXPECT_TRUE(f.LampBlinks());
    EXPECT_TRUE(f.RefillPressable());
    EXPECT_TRUE(f.site().spraying());  // until the finger lifts
    f.tw.Lift();
    EXPECT_FALSE(f.site().spraying());
}

TEST(FireSite, AnEmptyTankStopsTheFlamesFadingUntilTheRefill) {
    FireSite f;
    f.tw.Get<UiImage>("Gauge").SetFillAmount(0.01f);  // a third of a second of water
    f.tw.Press(kOnScene);
    f.tw.Wait(0.5);
    EXPECT_EQ(f.Level(), 0.f);
    EXPECT_FALSE(f.Jet());
    const float a1 = f.Alpha("Flame1"), a2 = f.Alpha("Flame2");
    EXPECT_LT(a2, 1.f);
    f.tw.Wait(1.0);  // still held, on an empty tank
    EXPECT_FLOAT_EQ(f.Alpha("Flame1"), a1);
    EXPECT_FLOAT_EQ(f.Alpha("Flame2"), a2);
    EXPECT_FALSE(f.Jet());
    EXPECT_FALSE(f.LoopPlays());
    EXPECT_FALSE(f.tw.Get<Collider>("Flame1").enabled());
    f.tw.Lift();

    ASSERT_TRUE(UiEventSystem::current()->IsOverUi(kOnRefill));
    f.tw.w.PressFingerOnScreen(0, kOnRefill);
    f.tw.w.Step();
    f.tw.Lift();
    EXPECT_EQ(f.Level(), 1.f);
    EXPECT_FALSE(f.RefillPressable());
    EXPECT_FALSE(f.LampBlinks());
    EXPECT_TRUE(f.tw.Get<Collider>("Flame1").enabled());
    EXPECT_TRUE(f.tw.Get<Collider>("Spray").enabled());
    EXPECT_FALSE(f.site().spraying());  // the press on the button sprayed nothing

    f.tw.Press(kOnScene);
    f.tw.Wait(0.2);
    EXPECT_LT(f.Alpha("Flame2"), a2);
    EXPECT_TRUE(f.Jet());
}

TEST(FireSite, FlamesUnderTheSprayFadeTogetherByGameTimeAndOneVanishingHoldsTheLaterOnes) {
    for (const float dt : {1.f / 60.f, 1.f / 120.f}) {
        SCOPED_TRACE(1.f / dt);
        FireSite f(dt);
        f.tw.Press(kOnScene);
        f.tw.Wait(0.5);
        // Both fade in the same frames: 0.6 alpha a second.
        EXPECT_NEAR(f.Alpha("Flame1"), 0.5f - 0.3f, 0.02f);
        EXPECT_NEAR(f.Alpha("Flame2"), 1.f - 0.3f, 0.02f);
        // Flame1 (first in the list, half gone at the start) vanishes first; Flame2 skips
        // that one frame and goes on fading after it.
        SceneObject& first = f.tw.Obj("Flame1");
        float before = f.Alpha("Flame2");
        while (first.activeSelf()) {
            before = f.Alpha("Flame2");
            f.tw.w.Step();
        }
        EXPECT_FLOAT_EQ(f.Alpha("Flame2"), before);
        EXPECT_EQ(f.site().bubbles.size(), 1u);
        f.tw.w.Step();
        EXPECT_LT(f.Alpha("Flame2"), before);
    }
}

TEST(FireSite, OnlyASprayFromTheBackdropPoursWater) {
    struct Case {
        const char* name;
        bool screen;  // `at` in pixels, else world
        Vec2 at;
        Vec2 movedTo;  // world, while held
    };
    for (const Case c : {Case{"outside the backdrop, then onto it", false, kOffBackdrop, kOnScene},
                         Case{"on the refill button", true, kOnRefill, kOnScene}}) {
        SCOPED_TRACE(c.name);
        FireSite f;
        if (c.screen)
            f.tw.w.PressFingerOnScreen(0, c.at);
        else
            f.tw.w.PressFinger(0, c.at);
        f.tw.w.Step();
        f.tw.w.MoveFinger(0, c.movedTo);
        f.tw.Wait(1.0);
        EXPECT_FALSE(f.site().spraying());
        EXPECT_FALSE(f.Jet());
        EXPECT_FALSE(f.LoopPlays());
        EXPECT_EQ(f.Level(), 1.f);
        EXPECT_EQ(f.Alpha("Flame1"), 0.5f);
        EXPECT_EQ(f.Alpha("Flame2"), 1.f);
        f.tw.Lift();
    }
}

TEST(FireSite, AReleaseUnderThePausedPanelEndsTheSpray) {
    FireSite f;
    AimAway(f.tw);
    f.tw.Press(kOnScene);
    f.tw.Wait(0.5);
    ASSERT_TRUE(f.Jet());
    f.Pause(true);
    f.tw.Lift();
    EXPECT_FALSE(f.site().spraying());
    EXPECT_FALSE(f.Jet());
    EXPECT_FALSE(f.LoopPlays());
    f.Pause(false);
    const float level = f.Level();
    f.tw.Wait(1.0);
    EXPECT_FALSE(f.Jet());
    EXPECT_EQ(f.Level(), level);
}

TEST(FireSite, TheLastFlameOutSendsTheTruckAndSilencesTheSite) {
    FireSite f;
    f.tw.Wait(1.1);  // the hose line shows 1 s after the start
    SceneObject& line = f.tw.Obj("Thread 1(Clone)");
    f.tw.Press(kOnScene);
    f.tw.Wait(2.0);
    EXPECT_EQ(f.tw.w.engine().FindObject("Flame2"), nullptr);
    EXPECT_FALSE(f.site().object().activeSelf());
    const Animator& van = f.tw.Get<Animator>("Van");
    EXPECT_TRUE(van.enabled());
    EXPECT_EQ(van.currentStateName(), "ParkVanStart");
    EXPECT_EQ(f.tw.w.LogLines(), std::vector<std::string>{});  // both states exist: nothing unknown
    EXPECT_FALSE(f.tw.Get<ParticleSystem>("Smoke").isEmitting());
    EXPECT_FALSE(f.tw.Get<AudioSource>("Fire").isPlaying());
    EXPECT_FALSE(f.tw.Get<AudioSource>("Van").isPlaying());
    EXPECT_EQ(f.tw.Get<AudioSource>("Engine").volume, 0.f);
    EXPECT_FALSE(f.LoopPlays());
    EXPECT_FALSE(line.activeSelf());
    // The jet that put the last flame out stops with it, though the finger is still down.
    EXPECT_FALSE(f.Jet());
    EXPECT_FALSE(f.site().spraying());
    f.tw.Lift();
    f.tw.Wait(0.5);
    EXPECT_FALSE(f.Jet());
}

// A looping sound someone else put on the loop channel survives fingers that spray nothing,
// and the end of a spray during which it took the channel over.
TEST(FireSprays, ALiftStopsTheLoopChannelOnlyWhenItPlaysThisSpray) {
    struct Case {
        const char* scene;
        Vec2 sprayAt;  // world
    };
    for (const Case c : {Case{"fire_site", kOnScene}, Case{"control_room", kOnScene},
                         Case{"fire_props", Vec2{-3.5f, 0.5f}}}) {
        SCOPED_TRACE(c.scene);
        FireWorld f(c.scene);
        std::vector<std::string> problems;
        const auto other = f.tw.assets.Load<AudioClip>("sounds/tick.wav", problems);
        SoundManager::instance->PlayLoop(other);
        ASSERT_TRUE(f.LoopPlays());
        f.tw.Tap(kOffBackdrop);
        f.tw.w.Step();
        EXPECT_TRUE(f.LoopPlays());

        f.tw.Press(c.sprayAt);
        EXPECT_NE(f.Loop().clip, other);  // the water took the channel
        EXPECT_TRUE(f.LoopPlays());
        f.tw.Lift();
        EXPECT_FALSE(f.LoopPlays());

        f.tw.Press(c.sprayAt);
        SoundManager::instance->PlayLoop(other);  // e.g. a prop switched on by a second finger
        f.tw.Wait(0.2);
        f.tw.Lift();
        EXPECT_TRUE(f.LoopPlays());
        EXPECT_EQ(f.Loop().clip, other);
    }
}

// Seeded random streams (taps, drags off the window, swipes, holds, cancelled touches, other
// fingers) over each fire scene: once the fingers are up nothing sprays, no jet and no water
// loop is left on, and nothing else the monkey checks is astray.
TEST(FireSprays, RandomTouchStreamsLeaveNoSprayOn) {
    for (const char* scene : {"fire_site", "control_room", "fire_props"}) {
        SCOPED_TRACE(scene);
        FireWorld f(scene);
        Engine& e = f.tw.w.engine();
        const monkey::WorldInvariants invariants(e);
        std::vector<Vec2> targets = monkey::WorldInvariants::Targets(e, *Camera::main(), {1920.f, 1080.f});
        targets.push_back(kOnRefill);
        targets.push_back(f.tw.w.ScreenPointOf(kOnScene));
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            const monkey::TouchStream s = monkey::TouchStream::Make(seed, targets, 1920, 1080, 8);
            size_t next = 0;
            for (int frame = 0; frame <= s.lastFrame(); ++frame) {
                for (; next < s.events().size() && s.events()[next].frame == frame; ++next) {
                    const monkey::TouchEvent& ev = s.events()[next];
                    switch (ev.kind) {
                        case monkey::TouchEvent::Kind::Down:
                            f.tw.w.PressFingerOnScreen(ev.finger, ev.screen);
                            break;
                        case monkey::TouchEvent::Kind::Move:
                            f.tw.w.MoveFingerOnScreen(ev.finger, ev.screen);
                            break;
                        case monkey::TouchEvent::Kind::Up:
                            f.tw.w.LiftFinger(ev.finger);
                            break;
                        case monkey::TouchEvent::Kind::Cancel:
                            f.tw.w.CancelFinger(ev.finger);
                            break;
                    }
                }
                f.tw.w.Step();
            }
            f.tw.w.Step(60);
            EXPECT_EQ(invariants.Check(e), std::vector<std::string>{}) << "stream " << seed << ":\n"
                                                                       << s.Describe();
        }
    }
}

TEST(WaterSpot, SpraysWhilePressedInsideAndStopsWithoutANozzle) {
    FireWorld f("fire_props");
    SoundsAndPSOnly& spot = f.tw.Get<SoundsAndPSOnly>("WaterSpot");
    ASSERT_FALSE(spot.selectedItem);
    const ParticleSystem& jet = f.tw.Get<ParticleSystem>("SpotJet");
    f.tw.Press(Vec2{-3.5f, 0.5f});
    f.tw.Wait(0.5);
    EXPECT_TRUE(spot.spraying());
    EXPECT_TRUE(jet.isEmitting());
    EXPECT_TRUE(f.LoopPlays());
    f.tw.Lift();
    EXPECT_FALSE(spot.spraying());
    EXPECT_FALSE(jet.isEmitting());
    EXPECT_FALSE(f.LoopPlays());

    f.tw.Press(Vec2{-1.f, 0.f});  // beside the spot
    EXPECT_FALSE(jet.isEmitting());
    EXPECT_FALSE(f.LoopPlays());
    f.tw.Lift();
}

TEST(WaterSpot, TheTruckDestroysWhatIsTaggedObstacleAndNothingElse) {
    FireWorld f("fire_props");
    Transform& truck = f.tw.Obj("Truck").transform();
    for (int i = 1; i <= 80; ++i) {
        truck.SetPosition(Vec3{0.1f * static_cast<float>(i), -3.f, 0.f});
        f.tw.w.Step();
    }
    Engine& e = f.tw.w.engine();
    EXPECT_EQ(e.FindObject("Rock"), nullptr);
    EXPECT_EQ(e.FindObject("Log"), nullptr);
    EXPECT_NE(e.FindObject("Tree"), nullptr);
    EXPECT_NE(e.FindObject("Truck"), nullptr);
}

TEST(ControlRoom, TheDispatchLightsTheAlarmSendsTheTruckAndHidesTheHoseForHalfASecond) {
    for (const char* scene : {"control_room", "control_room_no_nozzle"}) {
        SCOPED_TRACE(scene);
        FireWorld f(scene);
        // Without "Nozal" the hose line is still found by its name.
        EXPECT_EQ(f.tw.w.engine().FindObject("Nozal") != nullptr, std::string(scene) == "control_room");
        f.tw.Wait(1.1);  // the hose line shows 1 s after the start
        SceneObject* line = f.tw.w.engine().FindObject("Thread 1(Clone)");
        ASSERT_NE(line, nullptr);
        Component* feedback = nullptr;
        for (const auto& c : f.tw.Obj("VanButton").components())
            if (c->typeName() == "MyButton") feedback = c.get();
        ASSERT_NE(feedback, nullptr);

        f.tw.TapObj("VanButton");
        EXPECT_FALSE(f.tw.w.engine().FindObject("VanButton"));
        EXPECT_FALSE(feedback->enabled());
        const Animator& alarm = f.tw.Get<Animator>("Alarm");
        EXPECT_TRUE(alarm.enabled());
        EXPECT_EQ(alarm.currentStateName(), "VLights");
        EXPECT_TRUE(f.tw.Get<Animator>("Van").enabled());
        EXPECT_FALSE(line->activeSelf());
        EXPECT_EQ(f.tw.Get<AudioSource>("Engine").volume, 1.f);

        f.tw.Wait(0.4);
        EXPECT_FALSE(line->activeSelf());
        f.tw.Wait(0.15);
        EXPECT_TRUE(line->activeSelf());
        EXPECT_EQ(f.tw.Get<AudioSource>("Engine").volume, 0.f);
        EXPECT_EQ(f.tw.Get<AudioSource>("Board").volume, 0.f);
        EXPECT_EQ(f.tw.w.LogLines(), std::vector<std::string>{});
    }
}

TEST(ControlRoom, TheBoardSpraysFromItsTankButFadesNoFlames) {
    FireWorld f("control_room");
    AimAway(f.tw);
    f.tw.Press(kOnScene);
    f.tw.Wait(1.0);
    EXPECT_TRUE(f.Jet());
    EXPECT_NEAR(f.Level(), 1.f - FireSystemBoad::kDrainPerSecond, 0.002f);
    f.tw.Lift();
    EXPECT_FALSE(f.Jet());
    EXPECT_FALSE(f.LoopPlays());

    // Paused, the refill and the dispatch are ignored.
    f.Pause(true);
    f.tw.Get<FireSystemBoad>("Board").GreenButtonPressed();
    f.tw.Get<FireSystemBoad>("Board").VanButtonPressed();
    EXPECT_LT(f.Level(), 1.f);
    EXPECT_NE(f.tw.w.engine().FindObject("VanButton"), nullptr);
    f.Pause(false);
    f.tw.Get<FireSystemBoad>("Board").GreenButtonPressed();
    EXPECT_EQ(f.Level(), 1.f);
}

}  // namespace
}  // namespace sv::tap_test
