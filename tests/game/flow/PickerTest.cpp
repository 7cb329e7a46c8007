/*
 * Checks the selection scene's page picker, the hiding of pictures and buttons that lead to a
 * scene without a file, and the way the minigame audio script applies the music and sound
 * switches. Each test builds its own world, starts a scene by name and steps frames so that the
 * components have run before anything is read. The picker tests call NextLevelInterface directly
 * or click an arrow, then read the result from the page objects and the arrows' interactable
 * flags. The minigame test sets GameManager's switches after the start and before the frames in
 * which the script runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiButton.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/flow/ChangeLeveUI.h"
#include "game/flow/HiddenWithoutScene.h"
#include "game/flow/MinigameAudioScript.h"
#include "game/flow/SettingScript.h"

namespace sv::flow_test {
namespace {

// The selection scene's picker: three pages, the second and third partly empty.
struct Picker {
    FlowWorld f;
    Picker() {
        f.Start("Selection Scene");
        f.w.Step(2);
    }
    ChangeLeveUI& ui() { return f.Get<ChangeLeveUI>("Picker"); }
    // Gives the index of the one page that FindObject finds, or -1 when it finds none or several.
    // With pages 0 and 1 both up, count is 2 and the result is -1, so a page left showing fails
    // the check instead of being masked by the later one.
    int Shown() {
        int shown = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (f.w.engine().FindObject("Page" + std::to_string(i))) shown = i, ++count;
        return count == 1 ? shown : -1;
    }
    bool Right() { return f.Get<UiButton>("Right").interactable; }
    bool Left() { return f.Get<UiButton>("Left").interactable; }
};

TEST(Picker, StepsThroughItsPagesAndGreysTheArrowAtEachEnd) {
    Picker p;
    struct Step {
        bool next;
        int page;
        bool left, right;
    };
    EXPECT_EQ(p.Shown(), 0);
    EXPECT_FALSE(p.Left());
    EXPECT_TRUE(p.Right());
    // A row of three pages: its end is page 2, not page 9.
    const std::vector<Step> steps = {{true, 1, true, true},   {true, 2, true, false},
                                     {true, 2, true, false},  {false, 1, true, true},
                                     {false, 0, false, true}, {false, 0, false, true}};
    // The rows form one walk, each starting from the page where the last ended, so their order
    // matters. Row 2 presses next on page 2 and row 5 presses back on page 0: both must stay put.
    for (size_t i = 0; i < steps.size(); ++i) {
        p.ui().NextLevelInterface(steps[i].next);
        EXPECT_EQ(p.Shown(), steps[i].page) << "step " << i;
        EXPECT_EQ(p.Left(), steps[i].left) << "step " << i;
        EXPECT_EQ(p.Right(), steps[i].right) << "step " << i;
    }
}

TEST(Picker, APressWhilePausedChangesNothing) {
    Picker p;
    GameManager::instance->gamePaused = true;
    // The handler is called directly, so it is the picker itself that must refuse, not a disabled
    // button.
    p.ui().NextLevelInterface(true);
    EXPECT_EQ(p.Shown(), 0);
    EXPECT_EQ(p.ui().index, 0);
    GameManager::instance->gamePaused = false;
    // This press goes through the button, which shows that the arrow is wired to the picker and
    // that the refused press was not kept for later.
    EXPECT_TRUE(p.f.Get<UiButton>("Right").Click());
    EXPECT_EQ(p.Shown(), 1);
}

TEST(SceneDoorHiding, APictureOrDoorToASceneWithoutAFileIsNotShown) {
    Picker p;
    // Page 0: the Lobby exists, the Living Room's file does not.
    EXPECT_NE(p.f.w.engine().FindObject("LobbyPicture"), nullptr);
    EXPECT_EQ(p.f.w.engine().FindObject("LivingRoomPicture"), nullptr);
    EXPECT_TRUE(p.f.w.Logged("GoToNewSceneScript: LivingRoomPicture is hidden: scene 3 has no scene file"));
    p.ui().NextLevelInterface(true);
    EXPECT_NE(p.f.w.engine().FindObject("GaragePicture"), nullptr);
}

TEST(SceneDoorHiding, AButtonToASceneWithoutAFileIsNotShownEither) {
    FlowWorld f;
    f.Start("Selection Scene");
    // The three buttons differ only in their number, set before the first step so that the
    // component finds it when it runs.
    SceneObject& toMissing = f.w.Create("To Living Room");
    toMissing.AddComponent<HiddenWithoutScene>().sceneNumber = 3;
    SceneObject& toLobby = f.w.Create("To Lobby");
    toLobby.AddComponent<HiddenWithoutScene>().sceneNumber = 2;
    SceneObject& toNowhere = f.w.Create("To Nowhere");
    toNowhere.AddComponent<HiddenWithoutScene>().sceneNumber = 42;
    f.w.Step();
    EXPECT_FALSE(toMissing.activeSelf());
    EXPECT_TRUE(toLobby.activeSelf());
    EXPECT_FALSE(toNowhere.activeSelf());
}

TEST(MinigameMusic, AppliesTheSwitchesOnceAtStartWithSoundOffAsMute) {
    struct Case {
        bool music, sound;
    };
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", sound " +
                     (c.sound ? "on" : "off"));
        FlowWorld f;
        f.Start("Garage Scene");
        GameManager::musicState = c.music;
        GameManager::soundState = c.sound;
        SceneObject& own = f.w.Create("SceneMusic");
        own.SetTag("BackgroundMusic");
        AudioSource& music = own.AddComponent<AudioSource>();
        music.clip = f.Get<AudioSource>("Hum").clip;
        // With playOnStart off, a playing source can only have been started by the script.
        music.playOnStart = false;
        SceneObject& piano = f.w.Create("PianoMusic");
        // No volume is set here, yet 0 is expected at the end whatever the switches are.
        AudioSource& pianoSource = piano.AddComponent<AudioSource>();
        f.w.Create("Minigame").AddComponent<MinigameAudioScript>().backgroundMusic =
            Handle<AudioSource>(&music);
        // The settings panel of this scene would apply the switches too; only the script's
        // own work is looked at.
        f.Obj("SettingsPanel").GetComponent<SettingScript>()->SetEnabled(false);
        f.w.Step(2);
        EXPECT_EQ(music.isPlaying(), c.music);
        EXPECT_EQ(f.Get<AudioSource>("Hum").mute, !c.sound);
        EXPECT_FLOAT_EQ(f.Get<AudioSource>("Hum").volume, 1.f);  // muted, not silenced by volume
        EXPECT_EQ(SoundManager::instance->effectSource->mute, !c.sound);
        EXPECT_EQ(SoundManager::instance->loopSource->mute, !c.sound);
        // Instrument music is left to its instrument: muted with sound off, never turned up.
        EXPECT_EQ(f.Get<AudioSource>("Piano").mute, !c.sound);
        EXPECT_FLOAT_EQ(f.Get<AudioSource>("Piano").volume, 0.f);
        EXPECT_FLOAT_EQ(pianoSource.volume, 0.f);
    }
}

}  // namespace
}  // namespace sv::flow_test
