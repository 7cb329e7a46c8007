/*
 * Drives scripted ad objects and the link gate by hand, with no world and no clock. The tests call
 * the Report methods in place of a network and count which callbacks come through. The scripted
 * SDK also logs the requests that reach it in calls(), so a request that an ad swallows shows up
 * as a missing line. The gate is static state shared by the whole program, so its test puts the
 * installed one back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/LinkOutGate.h"
#include "sdk/ScriptedMobileAds.h"

namespace sv {
namespace {

TEST(AdObjects, ADestroyedAdAsksNothingMoreAndReportsNothingMore) {
    ScriptedMobileAds sdk;
    auto inter = sdk.CreateInterstitialAd("A");
    int events = 0;
    inter->onAdLoaded.Add([&] { ++events; });
    inter->onAdClosed.Add([&] { ++events; });
    inter->LoadAd(AdRequest{});
    inter->Destroy();
    // Neither this second Destroy nor the Show after it may add a line to the call log.
    inter->Destroy();
    inter->Show();
    inter->ReportLoaded();
    inter->ReportClosed();
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(inter->IsLoaded());
    EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"Create Interstitial#1 A", "Load Interstitial#1 A",
                                                     "Destroy Interstitial#1 A"}));
}

TEST(AdObjects, ARewardIsPaidOncePerShowingAndALoadCallbackAnswersOnce) {
    ScriptedMobileAds sdk;
    auto video = sdk.CreateRewardedAd("R");
    int rewards = 0;
    video->onUserEarnedReward.Add([&](const AdReward&) { ++rewards; });
    // Each round reports the reward twice, so two rounds must pay 2 and not 4. ReportLoaded makes
    // the spent video ready again.
    for (int showing = 0; showing < 2; ++showing) {
        video->ReportLoaded();
        video->ReportOpening();
        EXPECT_FALSE(video->IsLoaded()) << "a shown video is spent";
        video->ReportEarnedReward({});
        video->ReportEarnedReward({});
        video->ReportClosed();
    }
    EXPECT_EQ(rewards, 2);

    int answers = 0;
    sdk.LoadAppOpenAd("O", ScreenOrientation::Portrait, AdRequest{},
                      [&](std::shared_ptr<AppOpenAd>, const std::string&) { ++answers; });
    auto open = sdk.Last<AppOpenAd>();
    open->ReportLoaded();
    open->ReportLoadFailed("late");
    open->ReportLoaded();
    EXPECT_EQ(answers, 1);
}

TEST(LinkOutGate, WithoutAGateEveryLinkIsRefused) {
    const LinkOutGate::Gate saved = LinkOutGate::installedGate();
    LinkOutGate::Install(nullptr);
    Log::Clear();
    bool opened = false;
    LinkOutGate::Request("https://example.org", [&] { opened = true; });
    EXPECT_FALSE(opened);
    EXPECT_TRUE(Log::Contains("Link refused (no parental gate): https://example.org"));
    LinkOutGate::Install(saved);
}

}  // namespace
}  // namespace sv
