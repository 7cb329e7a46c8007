/*
 * Checks the settings panel: what it freezes and gives back, its toggles and sliders, the way
 * home, and how it treats a drag, Escape and a scene change. Most tests use Room, a play scene
 * with the panel in it, and drive the panel through its button handlers; the same handler opens
 * and closes it, so two calls in a row are an open and a close. Results are read from shared state
 * such as the time scale, GameManager's switches and the sound service's channels, as well as from
 * objects in the scene. Changes to the panel's mode have to be made before its first frame, which
 * is why Room can be built without stepping.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "FlowWorld.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/SoundManager.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/ScreenFader.h"
#include "game/flow/SettingScript.h"

namespace sv::flow_test {
namespace {

// The play scene with the panel, started and stepped past its first frame.
struct Room {
    FlowWorld f;
    // Pass false to set fields or add objects before the first frame; the test must then step the
    // world itself.
    explicit Room(bool step = true) {
        f.Start("Garage Scene");
        if (step) f.w.Step(2);
    }
    SettingScript& panel() { return f.Get<SettingScript>("SettingsPanel"); }
    AudioSource& source(const std::string& name) { return f.Get<AudioSource>(name); }
    AudioSource& loop() { return *SoundManager::instance->loopSource.get(); }
    AudioSource& effects() { return *SoundManager::instance->effectSource.get(); }
    // Looks at the first child of the panel object, not at the object that carries the script.
    // Putting another child before it in the scene would make this read the wrong thing.
    bool shown() { return f.Obj("SettingsPanel").transform().children()[0]->activeSelf(); }
    bool paused() { return GameManager::instance->gamePaused; }
    void Escape() {
        f.w.engine().module<InputSystem>()->InjectKey("escape");
        f.w.Step();
    }
};

TEST(SettingsPanel, OpeningFreezesTheSceneAndClosingGivesEverythingBack) {
    Room r;
    SceneObject& toy = r.f.Obj("Toy");
    const Vec3 from = toy.transform().position();
    // A 1 s tween and a Stop due in 0.5 s are set going before the open. Both would end within the
    // 2 s spent in the open panel if it did not hold them.
    TweenSystem::Move(&toy, from + Vec3(2.f, 0.f, 0.f), 1.f);
    r.f.w.engine().delayedCalls().Schedule(r.source("Hum"), "Stop", 0.5f, r.f.w.engine().time());
    // Started so that there is a running loop for the panel to pause and resume.
    r.loop().Play();
    ASSERT_TRUE(r.source("Hum").isPlaying());

    r.panel().SettingButtonPressed();
    EXPECT_TRUE(r.shown());
    EXPECT_TRUE(r.paused());
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_FALSE(r.f.Get<Interactable>("Toy").isAllowToDrag);
    EXPECT_FALSE(CameraController::instance->enabled());
    EXPECT_TRUE(r.source("Hum").paused());
    EXPECT_TRUE(r.loop().paused());
    // Read after the open, so the comparison covers only the time during which the panel is up.
    const Vec3 frozenAt = toy.transform().position();
    const float spunTo = r.f.Obj("Spinner").transform().rotation();
    r.f.w.Advance(2.0);
    EXPECT_EQ(toy.transform().position(), frozenAt);                                // tweens stop
    EXPECT_EQ(r.f.Obj("Spinner").transform().rotation(), spunTo);                   // so do animators
    EXPECT_TRUE(r.f.w.engine().delayedCalls().IsPending(r.source("Hum"), "Stop"));  // so do delayed calls

    r.panel().SettingButtonPressed();
    EXPECT_FALSE(r.shown());
    EXPECT_FALSE(r.paused());
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(r.f.Get<Interactable>("Toy").isAllowToDrag);
    EXPECT_TRUE(CameraController::instance->enabled());
    EXPECT_FALSE(r.source("Hum").paused());
    EXPECT_FALSE(r.loop().paused());
    r.f.w.Advance(0.25);
    EXPECT_NE(r.f.Obj("Spinner").transform().rotation(), spunTo);
    // Together with the 0.25 s above this makes 1.25 s since the close, more than the 0.5 s of the
    // delayed call and the 1 s of the tween, so both must have finished.
    r.f.w.Advance(1.0);
    EXPECT_FALSE(r.source("Hum").isPlaying());  // the delayed call ran after the close
    EXPECT_NEAR(toy.transform().position().x, from.x + 2.f, 1e-4f);
}

TEST(SettingsPanel, InSliderModeClosingResumesTheSoundsAndLeavesInstrumentsSilent) {
    Room r(false);
    SettingScript& p = r.panel();
    // Set before the first step, so that the panel already starts in slider mode, with the sliders
    // in place of the toggles.
    p.isSliderBased = true;
    p.soundButton = Handle<SceneObject>(&r.f.Any("SoundSlider"));
    p.musicButton = Handle<SceneObject>(&r.f.Any("MusicSlider"));
    // The first frames must carry this value to the game sounds, which is why the hum is expected
    // at 0.6 right after them.
    GameManager::soundValue = 0.6f;
    r.f.w.Step(2);
    EXPECT_FLOAT_EQ(r.source("Hum").volume, 0.6f);
    EXPECT_FLOAT_EQ(r.source("Piano").volume, 0.f);  // instrument music keeps its silence
    r.loop().Play();
    // Opens the panel; the slider then moves to 0.3 while the hum is paused, and the second press
    // below closes it and applies the new value.
    p.SettingButtonPressed();
    (*r.f.Any("SoundSlider").GetComponent<UiSlider>()).SetValue(0.3f);
    p.OnChangingSoundValue();
    EXPECT_FLOAT_EQ(r.source("Hum").volume, 0.6f);  // taken at the close
    p.SettingButtonPressed();
    EXPECT_FLOAT_EQ(r.source("Hum").volume, 0.3f);
    EXPECT_FLOAT_EQ(r.source("Piano").volume, 0.f);
    EXPECT_FALSE(r.source("Hum").paused());
    EXPECT_FALSE(r.loop().paused());
}

// Each switch is pressed off and then on, and its effect is read from GameManager's flag, the
// knob's position and the sources or the platform.
TEST(SettingsPanel, TheToggles) {
    Room r;
    SettingScript& p = r.panel();
    // The toggles belong to a panel that is closed here, so they are fetched with Any, which also
    // reaches hidden objects.
    auto knobX = [&](const std::string& name) { return r.f.Any(name).transform().localPosition().x; };
    EXPECT_EQ(knobX("SoundToggle"), SettingScript::kKnobOnX);
    EXPECT_EQ(r.f.Any("MusicToggle").transform().localPosition().y, SettingScript::kKnobY);

    // Sound: off mutes game sounds and both channels; on unmutes, plays the clip once, and
    // leaves instrument music muted.
    r.source("Piano").mute = false;
    p.soundOnPlay = r.source("Hum").clip;
    p.SoundButtonPressed();
    EXPECT_FALSE(GameManager::soundState);
    EXPECT_EQ(knobX("SoundToggle"), SettingScript::kKnobOffX);
    for (AudioSource* s : {&r.source("Hum"), &r.source("Piano"), &r.effects(), &r.loop()})
        EXPECT_TRUE(s->mute);
    p.SoundButtonPressed();
    EXPECT_TRUE(GameManager::soundState);
    EXPECT_FALSE(r.source("Hum").mute);
    EXPECT_FALSE(r.effects().mute);
    EXPECT_TRUE(r.source("Piano").mute);
    EXPECT_TRUE(r.loop().mute);  // until the panel closes
    // An open and a close: the closing press is what brings the loop channel back in line with the
    // sound switch.
    p.SettingButtonPressed();
    p.SettingButtonPressed();
    EXPECT_FALSE(r.loop().mute);

    // Music: the surviving player is the one named "BGMusic".
    SceneObject& bg = r.f.w.Create("BGMusic");
    // This player is added after the panel has started, so the music button has to find it at the
    // moment of the press.
    AudioSource& music = bg.AddComponent<AudioSource>();
    p.MusicButtonPressed();
    EXPECT_FALSE(GameManager::musicState);
    EXPECT_TRUE(music.mute);
    EXPECT_EQ(knobX("MusicToggle"), SettingScript::kKnobOffX);
    p.MusicButtonPressed();
    EXPECT_FALSE(music.mute);

    // Vibration: off then on vibrates once (the desktop logs it).
    p.VibrationButtonPressed();
    // This flag runs the other way round from soundState and musicState: true means off.
    EXPECT_TRUE(GameManager::disableVibration);
    EXPECT_EQ(r.f.w.platform().Count("Vibrate"), 0);
    p.VibrationButtonPressed();
    EXPECT_FALSE(GameManager::disableVibration);
    EXPECT_EQ(r.f.w.platform().Count("Vibrate"), 1);
}

TEST(SettingsPanel, HomeLeadsToTheMainMenuWithAnAdOnlyWhenOnline) {
    for (bool online : {true, false}) {
        Room r;
        // Set before the home press, which decides on the ad from the network state.
        r.f.w.platform().SetReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                : NetworkReachability::NotReachable);
        r.panel().SettingButtonPressed();
        r.panel().HomeButtonPressed();
        r.panel().HomeButtonPressed();  // a second press is ignored
        // Opening the panel stopped time, and going home must set it running again.
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_EQ(GameManager::showAdsOnHome, online);
        EXPECT_FALSE((*r.f.Any("Cross").GetComponent<UiButton>()).interactable);
        EXPECT_FALSE((*r.f.Any("Home").GetComponent<UiButton>()).interactable);
        // The count runs on through all three loops, so 100, 400 and 800 are limits measured from
        // the home press. A scene change that gets stuck ends in a failed check, not in an endless
        // loop.
        int frames = 0;
        while (ScreenFader::instance->FadingDirection != 1 && frames < 100) r.f.w.Step(), ++frames;
        // The fader starts covering 0.8 s after the press: 48 frames at 60 a second, with one
        // frame of slack for the rounding in summed time.
        EXPECT_NEAR(frames, 48, 1);
        while (r.f.Scene() != LoadingScene::kSceneName && frames < 400) r.f.w.Step(), ++frames;
        EXPECT_EQ(LoadingScene::SceneNumber, 0);
        while (r.f.Scene() != "MainMenu" && frames < 800) r.f.w.Step(), ++frames;
        EXPECT_EQ(r.f.Scene(), "MainMenu");
        // The request for an ad must be used up on arrival, so that it does not carry over to a
        // later visit to the menu.
        EXPECT_FALSE(GameManager::showAdsOnHome);
    }
}

TEST(SettingsPanel, OpenedMidDragTheItemIsLetGoAndComesToRest) {
    Room r;
    SceneObject& toy = r.f.Obj("Toy");
    // The finger goes down on the toy and then moves, and the check on selectedItem makes sure
    // that a drag is really under way before the panel opens.
    r.f.w.PressFinger(0, Vec2(-3.f, 0.f));
    r.f.w.Step();
    r.f.w.MoveFinger(0, Vec2(-1.f, 1.f));
    r.f.w.Step(3);
    ASSERT_EQ(ItemMover::selectedItem.get(), &toy);
    r.panel().SettingButtonPressed();
    r.f.w.Step(4);  // the drop resolves, then time stops
    EXPECT_EQ(ItemMover::selectedItem.get(), nullptr);
    EXPECT_EQ(Time::timeScale(), 0.f);
    // The finger is still down and now moves to x = 2 with the panel open. A toy that still
    // followed it would end up right of 0, which the last check rules out.
    r.f.w.MoveFinger(0, Vec2(2.f, 2.f));
    r.f.w.Step(3);
    r.f.w.LiftFinger(0);
    r.f.w.Step();
    r.panel().SettingButtonPressed();
    // Gives the dropped toy time to settle once the clock runs again.
    r.f.w.Advance(2.0);
    EXPECT_EQ(ItemMover::selectedItem.get(), nullptr);
    EXPECT_TRUE(r.f.Get<Interactable>("Toy").isAllowToDrag);
    // An item that has come to rest must have left the layer used while it is dragged.
    EXPECT_NE(toy.GetComponent<SpriteRenderer>()->sortingLayerName(), "Drag_Layer");
    EXPECT_LT(toy.transform().position().x, 0.f);  // the finger's later moves did not carry it
}

TEST(SettingsPanel, EscapeOpensAndClosesItOncePerPressAndNeverDuringASceneChange) {
    Room r;
    r.Escape();
    EXPECT_TRUE(r.panel().settingPopUpEnabled());
    r.f.w.Step(5);  // a key held down sends no more presses
    EXPECT_TRUE(r.panel().settingPopUpEnabled());
    r.Escape();
    EXPECT_FALSE(r.panel().settingPopUpEnabled());
    EXPECT_EQ(Time::timeScale(), 1.f);
    // Through the door: the gear is locked, and Escape (the gear's stand-in) with it.
    r.f.w.Tap(Vec2(3.f, 0.f));
    // The tap on the door has started the scene change, so from here on a press must neither open
    // the panel nor stop time, although the old scene is still showing.
    r.Escape();
    EXPECT_FALSE(r.panel().settingPopUpEnabled());
    EXPECT_FALSE(r.f.Get<UiButton>("SettingButton").Click());
    EXPECT_EQ(Time::timeScale(), 1.f);
    while (r.f.Scene() == "Garage Scene") r.f.w.Step();
    // The loop above ends on the first frame that shows another scene, and that one has to be the
    // loading scene, not the door's target.
    EXPECT_EQ(r.f.Scene(), LoadingScene::kSceneName);
}

TEST(SettingsPanel, ClosesInASceneWithoutLockoutOrCameraPan) {
    FlowWorld f;
    f.Start("MainMenu");
    f.w.Step(2);
    SettingScript& p = f.Get<SettingScript>("SettingsPanel");
    // Hidden by the test and not by the panel, to show that closing in this scene brings the
    // button up in any case.
    f.Obj("PlayButton").SetActive(false);
    p.SettingButtonPressed();
    // Closes in the same frame as the open, so the close cannot count on a step in between.
    p.SettingButtonPressed();
    EXPECT_FALSE(p.settingPopUpEnabled());
    EXPECT_FALSE(GameManager::instance->gamePaused);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(f.Obj("PlayButton").activeSelf());  // shown again in the scene named "MainMenu"
}

// Which of the sources the panel tells apart each operation reaches: the game sounds (a prop's
// hum and instrument music), the music player "BGMusic", the sound service's channels and the
// minigame music.
TEST(SettingsPanel, EachOperationReachesExactlyItsSources) {
    // These values index the names, the expected reaches and the list of sources alike. A new
    // source needs an entry at the same place in all three, and kCount has to stay last because it
    // sizes the arrays.
    enum Source { kHum, kPiano, kBgMusic, kEffects, kLoop, kMinigame, kCount };
    const char* names[kCount] = {"hum",          "instrument", "BGMusic", "effect channel",
                                 "loop channel", "minigame"};
    // One press on the panel, a test for its mark on a source, and the sources that should bear
    // that mark, in the order of the enum.
    struct Op {
        const char* name;
        std::function<void(SettingScript&)> run;
        std::function<bool(const AudioSource&)> changed;  // what the operation does to a source
        std::array<bool, kCount> reaches;
    };
    const std::vector<Op> ops = {
        {"open",
         [](SettingScript& p) { p.SettingButtonPressed(); },
         [](const AudioSource& a) { return a.paused(); },
         {true, true, false, false, true, false}},
        {"sound off",
         [](SettingScript& p) { p.SoundButtonPressed(); },
         [](const AudioSource& a) { return a.mute; },
         {true, true, false, true, true, false}},
        {"music off",
         [](SettingScript& p) { p.MusicButtonPressed(); },
         [](const AudioSource& a) { return a.mute; },
         {false, false, true, false, false, true}},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        // A fresh room for each operation, so the mutes and pauses of one cannot show up in the
        // next. It is not stepped yet because the minigame setting and both music sources must be
        // in place before the panel's first frame.
        Room r(false);
        r.panel().isMinigameScene = true;
        SceneObject& bg = r.f.w.Create("BGMusic");
        AudioSource& music = bg.AddComponent<AudioSource>();
        SceneObject& mini = r.f.w.Create("Minigame Music");
        mini.SetTag("minigameMusic");
        AudioSource& minigame = mini.AddComponent<AudioSource>();
        r.f.w.Step(2);
        const AudioSource* sources[kCount] = {&r.source("Hum"), &r.source("Piano"), &music,
                                              &r.effects(),     &r.loop(),          &minigame};
        op.run(r.panel());
        // A false entry is checked as strictly as a true one: after "sound off" the music player
        // and the minigame music must still be unmuted, and after "open" the effect channel must
        // not be paused.
        for (int i = 0; i < kCount; ++i) EXPECT_EQ(op.changed(*sources[i]), op.reaches[i]) << names[i];
    }
}

}  // namespace
}  // namespace sv::flow_test
