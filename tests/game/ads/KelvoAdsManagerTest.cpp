/*
 * Checks the second network's manager through a scripted SDK that reports loads, starts,
 * completions and failures on demand. Started brings a manager to the point where its placements
 * are loading; each test then asks for an ad, plays the SDK's part and reads the callbacks, the
 * time scale and the recorded calls. Two rules run through the tests: a rewarded request is
 * answered at most once, and time is frozen only between the start and the end of a full-screen
 * ad.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsWorld.h"
#include "engine/core/Time.h"

namespace sv::ads_test {
namespace {

// The second network started and loaded.
KelvoAdsManager& Started(AdsWorld& a, PlatformKind kind = PlatformKind::Android) {
    // Set before the manager exists, because the platform decides which game id and which
    // placements it uses.
    a.w.platform().SetKind(kind);
    KelvoAdsManager& k = a.AddKelvo([](KelvoAdsManager& m) {
        m._androidGameId = "game-android";
        m._iOSGameId = "game-ios";
    });
    // The manager asks for initialization only once it runs, so a frame must pass before the SDK
    // can complete it.
    a.w.Step();
    EXPECT_TRUE(a.kelvo.CompleteInitialization());
    return k;
}

TEST(KelvoAdsManager, StartsWithThePlatformsIdentifiersAndLoadsEveryPlacement) {
    struct Case {
        PlatformKind kind;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {PlatformKind::Android,
         {"Initialize game-android test", "BannerLoad Banner_Android", "Load Interstitial_Android",
          "Load Rewarded_Android"}},
        {PlatformKind::IOS,
         {"Initialize game-ios test", "BannerLoad Banner_iOS", "Load Interstitial_iOS", "Load Rewarded_iOS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatformKindName(c.kind));
        AdsWorld a;
        Started(a, c.kind);
        // Compares the whole list, so the order counts too: initialization, then banner,
        // interstitial and rewarded, with nothing in between.
        EXPECT_EQ(a.kelvo.calls(), c.calls);
        EXPECT_TRUE(a.w.Logged("Kelvo Ads initialization complete."));
    }
}

TEST(KelvoAdsManager, TheRewardedViewFreezesTimeAndRewardsOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        std::function<void(ScriptedKelvoAds&)> play;
        int successes, failures;
        int reloads;  // rewarded loads after the first
    };
    const std::string p = "Rewarded_Android";
    // The reload is asked for when a show starts, not when it ends. That is why every case that
    // reaches StartShow has one reload, whatever follows, and the case that fails at once has
    // none.
    const std::vector<Case> cases = {
        {"completed",
         [p](ScriptedKelvoAds& k) {
             k.StartShow(p);
             k.CompleteShow(p, KelvoShowCompletionState::COMPLETED);
         },
         1, 0, 1},
        {"skipped",
         [p](ScriptedKelvoAds& k) {
             k.StartShow(p);
             // A skipped video is neither a success nor a failure: the caller hears nothing.
             k.CompleteShow(p, KelvoShowCompletionState::SKIPPED);
         },
         0, 0, 1},
        {"completion reported twice",
         [p](ScriptedKelvoAds& k) {
             k.StartShow(p);
             k.CompleteShow(p, KelvoShowCompletionState::COMPLETED);
             // The first completion used up the request, so this one finds nobody to reward.
             k.CompleteShow(p, KelvoShowCompletionState::COMPLETED);
         },
         1, 0, 1},
        {"the network drops mid-video",
         [p](ScriptedKelvoAds& k) {
             k.StartShow(p);
             k.FailShow(p, KelvoShowError::NO_CONNECTION, "lost");
         },
         0, 1, 1},
        {"not loaded: the show fails at once",
         [p](ScriptedKelvoAds& k) { k.FailShow(p, KelvoShowError::NOT_READY, "-"); }, 0, 1, 0},
        {"the reload fails while the video plays",
         [p](ScriptedKelvoAds& k) {
             k.StartShow(p);
             // This failure concerns the next video. It must neither answer the caller of the one
             // still playing nor ask for another load.
             k.FailLoad(p, KelvoLoadError::NO_FILL, "none");
             k.CompleteShow(p, KelvoShowCompletionState::COMPLETED);
         },
         1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld a;
        KelvoAdsManager& k = Started(a);
        int successes = 0, failures = 0;
        // A value the time scale does not take in these cases, so a reading of 1 must come from
        // the success callback.
        float scaleAtSuccess = -1.f;
        k.ShowRewardedAd(
            [&] {
                ++successes;
                scaleAtSuccess = Time::timeScale();
            },
            [&] { ++failures; });
        c.play(a.kelvo);
        a.w.Step(2);
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(Time::timeScale(), 1.f) << "time never stays frozen after the ad";
        if (c.successes) {
            EXPECT_EQ(scaleAtSuccess, 1.f) << "success runs after time is back";
        }
        // Started's own load is subtracted: a completed video gives 2 loads, so 1 reload.
        EXPECT_EQ(a.kelvo.Count("Load Rewarded_Android") - 1, c.reloads);
    }
}

TEST(KelvoAdsManager, TimeStandsStillOnlyWhileAFullScreenPlacementShows) {
    AdsWorld a;
    KelvoAdsManager& k = Started(a);
    k.ShowInterstitial();
    a.kelvo.StartShow("Interstitial_Android");
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_EQ(a.kelvo.Count("Load Interstitial_Android"), 2) << "reloaded as soon as it starts";
    int failures = 0;
    // Refused while the interstitial is up. The caller is told through its failure callback, and
    // no Show call reaches the SDK.
    k.ShowRewardedAd(nullptr, [&] { ++failures; });
    a.w.Step();
    EXPECT_EQ(failures, 1) << "no second full-screen ad over the first";
    EXPECT_EQ(a.kelvo.Count("Show Rewarded"), 0);
    // Time resumes when the ad ends, even if the SDK cannot say how it ended.
    a.kelvo.CompleteShow("Interstitial_Android", KelvoShowCompletionState::UNKNOWN);
    EXPECT_EQ(Time::timeScale(), 1.f);
    // A show that fails before it started does not touch a time scale someone else set.
    Time::SetTimeScale(0.f);
    k.ShowInterstitial();
    a.kelvo.FailShow("Interstitial_Android", KelvoShowError::NOT_READY, "-");
    EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST(KelvoAdsManager, FailuresOfOtherLoadsNeverReachTheRewardedCaller) {
    AdsWorld a;
    KelvoAdsManager& k = Started(a);
    int failures = 0;
    k.ShowRewardedAd(nullptr, [&] { ++failures; });
    a.kelvo.FailLoad("Interstitial_Android", KelvoLoadError::NO_FILL, "none");
    a.w.Step();
    EXPECT_EQ(failures, 0);
    // Two failures in a row for the same request; whichever answers the caller, the other must
    // find the request used up.
    a.kelvo.FailLoad("Rewarded_Android", KelvoLoadError::NO_FILL, "none");
    a.kelvo.FailShow("Rewarded_Android", KelvoShowError::NOT_READY, "-");
    a.w.Step();
    EXPECT_EQ(failures, 1) << "one answer per request";
    // Used up: a later failed reload calls nobody.
    a.kelvo.FailLoad("Rewarded_Android", KelvoLoadError::NO_FILL, "none");
    a.w.Step();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(a.w.Logged("Error loading Ad Unit Interstitial_Android: NO_FILL - none"));
}

TEST(KelvoAdsManager, ACallbackAfterTheManagerIsGoneRunsNothingAndLeavesTimeRunning) {
    AdsWorld a;
    KelvoAdsManager& k = Started(a);
    int successes = 0;
    k.ShowRewardedAd([&] { ++successes; }, nullptr);
    a.kelvo.StartShow("Rewarded_Android");
    // Destroyed in mid-video, while time is frozen. Its removal has to restore the time scale,
    // since no later callback will do it.
    a.w.engine().Destroy(&k.object());
    a.w.Step();
    EXPECT_EQ(Time::timeScale(), 1.f);
    // The scripted SDK outlives the manager and may still report; the report must find no one to
    // call.
    a.kelvo.CompleteShow("Rewarded_Android", KelvoShowCompletionState::COMPLETED);
    a.w.Step();
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(KelvoAdsManager::instance);
}

}  // namespace
}  // namespace sv::ads_test
