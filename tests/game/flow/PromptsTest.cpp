/*
 * Checks the two prompts that stop play to ask the player something: the exit prompt of the main
 * menu and the rating prompt. The exit tests call the button handlers or send Escape, then look at
 * which objects show and at the calls the fake platform recorded. The rating tests build their own
 * window and script in a play scene, because the prompt decides in the frames after the start
 * whether to come up. That decision rests on a static counter, the stored rating key and the
 * network state, so each test sets up what it needs before starting the scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FlowWorld.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/GameManager.h"
#include "game/core/Interactable.h"
#include "game/core/StoreKeys.h"
#include "game/flow/ExitPopUp.h"
#include "game/flow/RateUsScript.h"
#include "game/flow/SettingScript.h"
#include "sdk/LinkOutGate.h"

namespace sv::flow_test {
namespace {

// Sends one key press and steps one frame, so the press has been handled when this returns.
void Escape(FlowWorld& f) {
    f.w.engine().module<InputSystem>()->InjectKey("escape");
    f.w.Step();
}

TEST(ExitPrompt, OpensAnswersAndIgnoresTheButtonWhilePaused) {
    FlowWorld f;
    f.Start("MainMenu");
    f.w.Step(2);
    ExitPopUp& prompt = f.Get<ExitPopUp>("ExitPrompt");
    EXPECT_FALSE(prompt.shown());
    // The dim is fetched with Any because it may be hidden, while the lookups below count on
    // FindObject passing over hidden objects.
    EXPECT_FALSE(f.Any("ExitDim").activeSelf());

    // While the settings panel has paused the game the exit button does nothing.
    SettingScript& panel = f.Get<SettingScript>("SettingsPanel");
    panel.SettingButtonPressed();
    prompt.ExitBtn();
    EXPECT_FALSE(prompt.shown());
    // Closing the panel ends the pause; without this the exit button would go on refusing.
    panel.SettingButtonPressed();

    // The prompt may bring back only what it hid itself, so this button must not return with the
    // other three.
    f.Obj("MoreGamesButton").SetActive(false);  // hidden for a reason of its own
    prompt.ExitBtn();
    EXPECT_TRUE(prompt.shown());
    EXPECT_TRUE(f.Any("ExitDim").activeSelf());
    EXPECT_TRUE(f.w.Logged("Exit Button Pressed"));
    for (const char* hidden : {"ExitButton", "PlayButton", "SettingButton"})
        EXPECT_FALSE(f.w.engine().FindObject(hidden)) << hidden;
    prompt.ExitBtn();  // already up: nothing more
    EXPECT_EQ(f.w.LogCount("Exit Button Pressed"), 1);
    prompt.NoButton();
    EXPECT_FALSE(prompt.shown());
    for (const char* back : {"ExitButton", "PlayButton", "SettingButton"})
        EXPECT_TRUE(f.Obj(back).activeSelf());
    EXPECT_FALSE(f.Any("MoreGamesButton").activeSelf());  // stays hidden
    EXPECT_EQ(f.w.platform().Count("Quit"), 0);
    // The prompt is already closed here, and the answer still quits.
    prompt.YesButton();
    EXPECT_EQ(f.w.platform().Count("Quit"), 1);
}

TEST(ExitPrompt, EscapeInTheMenuOpensThePromptAndClosesWhicheverIsOpen) {
    FlowWorld f;
    f.Start("MainMenu");
    f.w.Step(2);
    ExitPopUp& prompt = f.Get<ExitPopUp>("ExitPrompt");
    SettingScript& panel = f.Get<SettingScript>("SettingsPanel");
    Escape(f);  // the buttons are still sliding in: the exit button takes no press yet
    EXPECT_FALSE(prompt.shown());
    // Long enough for the slide to end, after which the exit button takes a press and Escape can
    // open the prompt.
    f.w.Advance(4.2);
    Escape(f);
    EXPECT_TRUE(prompt.shown());
    EXPECT_FALSE(panel.settingPopUpEnabled());  // the menu's Escape never opens the panel
    Escape(f);
    EXPECT_FALSE(prompt.shown());
    // With the panel open, Escape closes the panel and opens nothing in the same press.
    panel.SettingButtonPressed();
    Escape(f);
    EXPECT_FALSE(panel.settingPopUpEnabled());
    EXPECT_FALSE(prompt.shown());
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST(RatingPrompt, TheThirdCountedStartShowsItThenFourQuietAfterLaterAndTheFifth) {
    FlowWorld f;
    std::vector<bool> shownAt;
    // Starts the scene again in the same world and notes whether the window came up within two
    // frames. The count is kept in a static of RateUsScript, so it carries over from one start to
    // the next although the script is new each time.
    auto countedStart = [&] {
        f.Start("Garage Scene");
        SceneObject& window = f.w.Create("RateWindow");
        // Hidden before the script first runs, so a window that is up afterwards was opened by it.
        window.SetActive(false);
        RateUsScript& rate = f.w.Create("Rating").AddComponent<RateUsScript>();
        rate.isCounterBased = true;
        rate.rateUsPopUp = Handle<SceneObject>(&window);
        f.w.Step(2);
        const bool up = window.activeSelf();
        shownAt.push_back(up);
        if (up) {
            EXPECT_EQ(Time::timeScale(), 0.f);
            EXPECT_TRUE(GameManager::rateUsActive);
            EXPECT_TRUE(GameManager::instance->gamePaused);
        }
        return &rate;
    };
    for (int i = 0; i < 3; ++i) countedStart();
    EXPECT_EQ(shownAt, (std::vector<bool>{false, false, true}));
    Interactable& toy = f.Get<Interactable>("Toy");
    EXPECT_FALSE(toy.isAllowToDrag);
    // A coin-locked prop stays locked through "later": the lockout ends once, not twice.
    RateUsScript* rate = RateUsScript::instance.get();
    toy.isAllowToDrag = false;
    // Entry 0 marks the toy as locked before the lockout began, so ending the lockout must leave
    // it alone. It is written by hand because the prompt is already up.
    EnableDisableItems::instance->dragObjectWhichAreFalse = {0};
    rate->WillRateUsLaterButton();
    EXPECT_FALSE(toy.isAllowToDrag);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(GameManager::rateUsActive);
    EXPECT_FALSE(GameManager::instance->gamePaused);
    // Cleared so that the next five starts are read by themselves: four quiet, then the prompt.
    shownAt.clear();
    for (int i = 0; i < 5; ++i) countedStart();
    EXPECT_EQ(shownAt, (std::vector<bool>{false, false, false, false, true}));
}

TEST(RatingPrompt, RatingStoresTheKeyOpensTheStorePastTheGateAndNeverShowsAgain) {
    FlowWorld f;
    f.w.platform().SetPackageId("org.sirenville.game");
    const LinkOutGate::Gate before = LinkOutGate::installedGate();
    // This gate lets the link through at once, so the store address is recorded within the button
    // call.
    LinkOutGate::Install([](const std::string&, std::function<void()> proceed) { proceed(); });
    // At 0 the very next counted start shows the prompt, so one start is enough here where the
    // test above needs three.
    RateUsScript::iterationCounter = 0;
    f.Start("Garage Scene");
    SceneObject& window = f.w.Create("RateWindow");
    window.SetActive(false);
    RateUsScript& rate = f.w.Create("Rating").AddComponent<RateUsScript>();
    rate.isCounterBased = true;
    rate.rateUsPopUp = Handle<SceneObject>(&window);
    f.w.Step(2);
    ASSERT_TRUE(window.activeSelf());
    rate.rateUsButton();
    // The gate is shared by the whole program and would otherwise outlast this test.
    LinkOutGate::Install(before);
    EXPECT_EQ(f.w.store().GetInt(StoreKeys::IsWeRated), 1);
    EXPECT_EQ(f.w.platform().ArgumentsOf("OpenURL"),
              std::vector<std::string>{"https://store.example/details?id=org.sirenville.game"});
    EXPECT_FALSE(window.activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.f);
    // Called directly, past the counter, so the stored key alone has to keep the window down.
    rate.ShowRateUsPopUp();
    EXPECT_FALSE(window.activeSelf());
    EXPECT_FALSE(GameManager::rateUsActive);
}

TEST(RatingPrompt, OfflineItIsSkippedAndTheCounterStaysAtZero) {
    FlowWorld f;
    // Set before the start, since the script decides in its first frames.
    f.w.platform().SetReachability(NetworkReachability::NotReachable);
    RateUsScript::iterationCounter = 0;
    f.Start("Garage Scene");
    SceneObject& window = f.w.Create("RateWindow");
    window.SetActive(false);
    RateUsScript& rate = f.w.Create("Rating").AddComponent<RateUsScript>();
    rate.isCounterBased = true;
    rate.rateUsPopUp = Handle<SceneObject>(&window);
    f.w.Step(2);
    EXPECT_FALSE(window.activeSelf());
    EXPECT_FALSE(GameManager::instance->gamePaused);
    // Staying at 0 keeps the prompt due for the next start instead of beginning a new count.
    EXPECT_EQ(RateUsScript::iterationCounter, 0);
    EXPECT_TRUE(f.Get<Interactable>("Toy").isAllowToDrag);
}

}  // namespace
}  // namespace sv::flow_test
