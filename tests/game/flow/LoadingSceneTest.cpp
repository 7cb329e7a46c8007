/*
 * Steps the loading scene frame by frame and checks what happens at which point of its bar:
 * interstitials are requested at half-way, and the wanted scene is loaded in the frame after the
 * bar is full. The tests choose the target through LoadingScene::SceneNumber or LoadScene and set
 * the GameManager flags before the scene starts, because the scene acts on these statics. Frame
 * counts rest on a bar speed of 0.3 per second at 60 frames per second, which is 0.005 a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/core/GameManager.h"
#include "game/core/StoreKeys.h"
#include "game/flow/LoadingScene.h"
#include "game/flow/ScreenFader.h"
#include "sdk/InterstitialAd.h"

namespace sv::flow_test {
namespace {

// Logged when the scene is asked for, so the tests use it to tell that moment from the bar merely
// being full.
constexpr const char* kLoadingLine = ".....................Loading The Desired Scene.....................";

// The ad service, started with consent and an interstitial loaded, kept across scenes.
MobAdsNetwork& StartedAdService(FlowWorld& f) {
    // Consent is stored before the service is created, so it is there when the service starts in
    // the step below.
    f.w.store().SetInt(StoreKeys::Consent, 1);
    f.w.engine().BeginBatch();
    MobAdsNetwork& ads = f.w.Create("Ads Service").AddComponent<MobAdsNetwork>();
    ads.InterstitialIds = {"A"};
    f.w.engine().EndBatch();
    f.w.Step();
    EXPECT_TRUE(f.mobile.CompleteInitialization());
    f.mobile.Last<InterstitialAd>()->ReportLoaded();
    return ads;
}

float Fill(FlowWorld& f) {
    return f.Get<UiImage>("Bar").fillAmount();
}

// Steps until the loading scene is left (or `maxFrames` pass); the frames stepped.
int StepUntilLeft(FlowWorld& f, int maxFrames = 400) {
    // If the scene is never left the result is maxFrames, which the failure cases below compare
    // with their limit of 300.
    int n = 0;
    while (f.Scene() == LoadingScene::kSceneName && n < maxFrames) f.w.Step(), ++n;
    return n;
}

TEST(LoadingScene, TheBarFillsInAboutThreePointThreeSecondsAndTheInterstitialIsAskedAtHalfWay) {
    struct Case {
        bool showAds, showAdsOnHome;
        int requests;  // interstitials asked for, all in the frame the bar passes half
    };
    for (const Case c :
         {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 2}}) {
        SCOPED_TRACE(std::to_string(c.showAds) + " " + std::to_string(c.showAdsOnHome));
        FlowWorld f;
        StartedAdService(f);
        GameManager::showAds = c.showAds;
        GameManager::showAdsOnHome = c.showAdsOnHome;
        LoadingScene::SceneNumber = 9;
        f.Start(LoadingScene::kSceneName);
        int frame = 0, askedAt = -1;
        do {
            f.w.Step(), ++frame;
            if (f.mobile.Count("Show Interstitial") > 0 && askedAt < 0) askedAt = frame;
            // Checked on every frame: the count may go from 0 to its final value only in one jump,
            // so two requests spread over two frames would fail.
            EXPECT_EQ(f.mobile.Count("Show Interstitial"), askedAt < 0 ? 0 : c.requests);
        } while (Fill(f) < 0.5f);
        // The captions say whether an ad is coming.
        const LoadingScene& loading = f.Get<LoadingScene>("Loading");
        // Compared with the case's value, since the flag itself has been cleared by now. An ad due
        // only through showAdsOnHome leaves the ordinary loading caption up.
        EXPECT_EQ(loading.loadingTextObject->activeSelf(), !c.showAds);
        EXPECT_EQ(loading.adsTextObject->activeSelf(), c.showAds);
        // 0.3 per second at 1/60 s a frame: half-way after 100 frames (101 with the float sums),
        // and the requests come in that very frame.
        EXPECT_NEAR(frame, 100, 1);
        // The loop ends in the frame the bar reaches half, so equality means the request came in
        // that frame, neither earlier nor later.
        EXPECT_EQ(askedAt, c.requests ? frame : -1);
        EXPECT_FALSE(GameManager::showAds);
        EXPECT_FALSE(GameManager::showAdsOnHome);
        EXPECT_EQ(f.Get<UiText>("Percent").text, "50%");
        // 80 frames add 80 x 0.005 = 0.4, taking the bar from 50% to 90%, still short of loading
        // the scene.
        f.w.Step(80);
        EXPECT_EQ(f.mobile.Count("Show Interstitial"), c.requests);  // once per flag, never again
        EXPECT_EQ(f.Get<UiText>("Percent").text, "90%");
    }
}

TEST(LoadingScene, ShowsOneHundredPercentCoversAndLoadsTheSceneByItsNumber) {
    FlowWorld f;
    LoadingScene::SceneNumber = 9;
    f.Start(LoadingScene::kSceneName);
    int frames = 0;
    do {
        f.w.Step(), ++frames;
        if (Fill(f) < 1.f) {
            EXPECT_FALSE(f.w.Logged(kLoadingLine));
        }
    } while (Fill(f) < 1.f);
    // 1 / 0.005 gives 200 frames, with one frame of tolerance for the rounding of the float sums.
    EXPECT_NEAR(frames, 200, 1);  // the bar is full: 3.3 s
    EXPECT_EQ(f.Get<UiText>("Percent").text, "100%");
    EXPECT_FALSE(f.w.Logged(kLoadingLine));
    // The next frame covers and asks for the scene, which replaces the loading scene at the
    // end of that frame.
    f.w.Step();
    EXPECT_EQ(f.w.LogCount(kLoadingLine), 1);
    EXPECT_EQ(f.Scene(), "Park Rescue Scene");
    EXPECT_EQ(LoadingScene::SceneNumber, 9);  // kept until the next LoadScene
}

TEST(LoadingScene, UnderATimeScaleOfZeroTheBarStillFills) {
    FlowWorld f;
    LoadingScene::SceneNumber = 6;
    // Set before the scene starts, so the bar has to advance by unscaled time from its first
    // frame.
    Time::SetTimeScale(0.f);
    f.Start(LoadingScene::kSceneName);
    // About 201 frames to fill the bar and one more to cover and load.
    EXPECT_NEAR(StepUntilLeft(f), 202, 1);
    EXPECT_EQ(f.Scene(), "1 Rescue Fire Scene");
    // The test does not restore the scale itself, so the 1 shows that it was reset on the way to
    // the new scene.
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST(LoadingScene, LoadSceneGoesThroughTheLoadingSceneToTheScene) {
    FlowWorld f;
    f.Start("Lobby Scene");
    f.w.Step();
    LoadingScene::LoadScene(9);
    // The change of scene takes effect at the end of a frame, so one step is needed before the
    // loading scene is the active one.
    f.w.Step();
    EXPECT_EQ(f.Scene(), LoadingScene::kSceneName);
    StepUntilLeft(f);
    EXPECT_EQ(f.Scene(), "Park Rescue Scene");
}

TEST(LoadingScene, ABannerHiddenByAPlaySceneComesBackOnlyOnceTheServiceIsStarted) {
    for (bool started : {true, false}) {
        SCOPED_TRACE(started);
        FlowWorld f;
        StartedAdService(f).HideBanner();
        // Overrides the flag after the real start-up, so the two cases differ only in what the
        // loading scene reads.
        GameManager::mobAdsInitialized = started;
        GameManager::isBannerHide = true;
        f.mobile.ClearCalls();
        f.Start(LoadingScene::kSceneName);
        f.w.Step();
        EXPECT_EQ(MobAdsNetwork::instance->statusOfBanner, started ? BannerStatus::Show : BannerStatus::Hide);
        // Without a started service the flag stays set, so the hidden banner is still on record.
        EXPECT_EQ(GameManager::isBannerHide, !started);
    }
}

TEST(LoadingScene, BadNumbersMissingFilesAndAMissingAdServiceAreLoggedAndNothingBreaks) {
    {
        SCOPED_TRACE("a number outside the table: the loading scene stays");
        FlowWorld f;
        LoadingScene::SceneNumber = 10;
        f.Start(LoadingScene::kSceneName);
        // A good number leaves after about 202 frames, so 300 give the scene ample time to leave
        // if it were going to.
        EXPECT_EQ(StepUntilLeft(f, 300), 300);
        EXPECT_EQ(f.Scene(), LoadingScene::kSceneName);
        // Exactly one line after some hundred frames with a full bar: the failed load is not tried
        // again every frame.
        EXPECT_EQ(f.w.LogCount(kLoadingLine), 1);
        EXPECT_TRUE(
            f.w.Logged("LoadingScene: scene number 10 cannot be loaded; staying in the loading scene"));
    }
    {
        SCOPED_TRACE("the scene's file is missing: the loading scene stays");
        FlowWorld f;
        // This number is in the scene table, unlike 10 above, but its file does not exist; both
        // end in the same message.
        LoadingScene::SceneNumber = 3;
        f.Start(LoadingScene::kSceneName);
        EXPECT_EQ(StepUntilLeft(f, 300), 300);
        EXPECT_TRUE(
            f.w.Logged("LoadingScene: scene number 3 cannot be loaded; staying in the loading scene"));
    }
    {
        SCOPED_TRACE("an ad is due but no ad service exists: logged, the flag cleared, the bar goes on");
        FlowWorld f;
        GameManager::showAds = true;
        LoadingScene::SceneNumber = 9;
        f.Start(LoadingScene::kSceneName);
        StepUntilLeft(f);
        EXPECT_FALSE(GameManager::showAds);
        EXPECT_TRUE(f.w.Logged("LoadingScene: an interstitial is due but there is no ad service"));
        EXPECT_EQ(f.Scene(), "Park Rescue Scene");
    }
    {
        SCOPED_TRACE("the loading scene's own file is missing: straight to the wanted scene");
        FlowWorld f("project_without_loading.json");
        f.Start("Lobby Scene");
        LoadingScene::LoadScene(9);
        // One step is enough here, since no bar has to fill when the loading scene is skipped.
        f.w.Step();
        EXPECT_TRUE(
            f.w.Logged("LoadingScene: the loading scene cannot be loaded; going to scene 9 directly"));
        EXPECT_EQ(f.Scene(), "Park Rescue Scene");
    }
}

}  // namespace
}  // namespace sv::flow_test
