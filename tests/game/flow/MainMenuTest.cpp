#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FlowWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/UiButton.h"
#include "game/core/GameManager.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/MainMenuScript.h"
#include "game/flow/ScreenFader.h"
#include "sdk/LinkOutGate.h"

namespace sv::flow_test {
namespace {

int StepUntilScene(FlowWorld& f, const std::string& name, int max = 600) {
    int n = 0;
    while (f.Scene() != name && n < max) f.w.Step(), ++n;
    return n;
}

bool Interactable(FlowWorld& f, const std::string& name) {
    return f.Get<UiButton>(name).interactable;
}

const std::vector<std::string> kSlidInButtons = {"PlayButton", "RateButton", "SettingButton", "PrivacyButton",
                                                 "ExitButton"};

TEST(MainMenu, TheEntranceMakesTheButtonsInteractableOnlyAfterFourSeconds) {
    FlowWorld f;
    f.Start("MainMenu");
    f.w.Step();
    EXPECT_TRUE(f.w.platform().Count("KeepScreenAwake") >= 1);
    // Half a second to move the title, half for the board, five pieces of half a second,
    // half a second of slide: 4 s. A frame before, nothing can be pressed.
    f.w.Advance(3.9);
    for (const std::string& b : kSlidInButtons) EXPECT_FALSE(Interactable(f, b)) << b;
    EXPECT_EQ(f.Obj("Piece4").transform().localScale().x, 1.f);
    EXPECT_EQ(f.Obj("Board").transform().localScale().x, 1.f);
    f.w.Advance(0.2);
    for (const std::string& b : kSlidInButtons) EXPECT_TRUE(Interactable(f, b)) << b;
    EXPECT_EQ(f.Obj("Cap").transform().localScale().x, 1.f);
    EXPECT_NEAR(f.Obj("Title").transform().position().y, -4.71f, 1e-4f);
    EXPECT_NEAR(f.Obj("RateButton").transform().localPosition().y, -309.f, 1e-3f);
    EXPECT_NEAR(f.Obj("SettingButton").transform().localPosition().y, 260.f, 1e-3f);
}

struct WayOut {
    const char* name;
    bool play;  // the play button, else the more-games button
    int scene;
    const char* sceneName;
    bool countsForAds;
};

class MainMenuWayOut : public testing::TestWithParam<WayOut> {};

TEST_P(MainMenuWayOut, LeadsThroughTheFaderAndTheLoadingScene) {
    const WayOut& c = GetParam();
    FlowWorld f;
    f.Start("MainMenu");
    f.w.Advance(4.2);
    ASSERT_FALSE(GameManager::showAds);
    MainMenuScript& menu = f.Get<MainMenuScript>("Menu");
    if (c.play)
        menu.OnClickPlayButton();
    else
        menu.MoreGamesButtonPressed();
    // Neither way can be taken twice, nor both: every button is off now.
    for (const std::string& b : kSlidInButtons) EXPECT_FALSE(Interactable(f, b)) << b;
    EXPECT_FALSE(Interactable(f, "MoreGamesButton"));
    menu.MoreGamesButtonPressed();
    menu.OnClickPlayButton();
    f.w.Step(40);                                     // past the play path's fade, where it asks
    EXPECT_EQ(GameManager::showAds, c.countsForAds);  // online, every change is due an ad
    StepUntilScene(f, LoadingScene::kSceneName);
    EXPECT_EQ(LoadingScene::SceneNumber, c.scene);
    StepUntilScene(f, c.sceneName);
    EXPECT_EQ(f.Scene(), c.sceneName);
}

INSTANTIATE_TEST_SUITE_P(Ways, MainMenuWayOut,
                         testing::Values(WayOut{"Play", true, 1, "Selection Scene", true},
                                         WayOut{"MoreGames", false, 6, "1 Rescue Fire Scene", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainMenu, TheMoreGamesButtonCannotOvertakePlayDuringItsFade) {
    FlowWorld f;
    f.Start("MainMenu");
    f.w.Advance(4.2);
    f.Get<MainMenuScript>("Menu").OnClickPlayButton();
    f.w.Step(10);  // the fade is under way; the more-games button is invisible
    EXPECT_FALSE(f.Get<UiButton>("MoreGamesButton").Click());
    StepUntilScene(f, LoadingScene::kSceneName);
    EXPECT_EQ(LoadingScene::SceneNumber, 1);
}

TEST(MainMenu, TheMusicPlayerSurvivesSceneChangesAndIsReplacedOnReturn) {
    FlowWorld f;
    f.Start("MainMenu");
    f.w.Step(2);
    SceneObject* first = MainMenuScript::bgMusic.get();
    ASSERT_NE(first, nullptr);
    const Handle<SceneObject> firstPlayer(first);
    AudioSource* music = first->GetComponent<AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    // The clip is short and loops: where it is now tells how long it has played without a
    // restart, modulo its length.
    const double length = music->clip->length();
    ASSERT_GT(length, 0.0);
    const uint64_t startFrame = f.Frame() - 2;
    auto expected = [&] { return std::fmod(static_cast<double>(f.Frame() - startFrame) / 60.0, length); };
    // Three changes: through the loading scene to the Lobby, to the rescue scene, and on.
    for (int number : {2, 6, 9}) {
        LoadingScene::LoadScene(number);
        f.w.Step(2);
        ASSERT_EQ(f.Scene(), LoadingScene::kSceneName);
        const std::string& name = number == 2   ? "Lobby Scene"
                                  : number == 6 ? "1 Rescue Fire Scene"
                                                : "Park Rescue Scene";
        StepUntilScene(f, name);
        ASSERT_EQ(f.Scene(), name);
        ASSERT_EQ(MainMenuScript::bgMusic.get(), first);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_NEAR(std::fmod(music->time(), length), expected(), 2.0 / 60.0)
            << "restarted on the way to " << name;
    }
    // Home with music off: the menu's own player replaces the survivor, muted.
    GameManager::musicState = false;
    LoadingScene::LoadScene(0);
    StepUntilScene(f, "MainMenu");
    f.w.Step(2);
    EXPECT_EQ(firstPlayer.get(), nullptr);
    SceneObject* second = MainMenuScript::bgMusic.get();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->GetComponent<AudioSource>()->mute);
    int players = 0;
    for (SceneObject* o : f.w.engine().AllObjects()) players += o->name() == "BGMusic";
    EXPECT_EQ(players, 1);
}

TEST(MainMenu, TheRateButtonOpensTheStorePageOnlyPastTheGate) {
    FlowWorld f;
    f.w.platform().SetPackageId("org.sirenville.game");
    const LinkOutGate::Gate before = LinkOutGate::installedGate();
    std::vector<std::string> asked;
    bool pass = false;
    LinkOutGate::Install([&](const std::string& url, std::function<void()> proceed) {
        asked.push_back(url);
        if (pass) proceed();
    });
    f.Start("MainMenu");
    f.w.Step();
    MainMenuScript& menu = f.Get<MainMenuScript>("Menu");
    menu.OnClickRateUs();
    EXPECT_EQ(f.w.platform().Count("OpenURL"), 0);
    pass = true;
    menu.OnClickRateUs();
    LinkOutGate::Install(before);
    const std::string url = "https://store.example/details?id=org.sirenville.game";
    EXPECT_EQ(asked, (std::vector<std::string>{url, url}));
    EXPECT_EQ(f.w.platform().ArgumentsOf("OpenURL"), std::vector<std::string>{url});
}

}  // namespace
}  // namespace sv::flow_test
