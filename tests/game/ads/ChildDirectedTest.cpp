#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AdsWorld.h"
#include "game/ads/AppOpenAdManager.h"

namespace sv::ads_test {
namespace {

// The kind of a recorded call: its first word and, for the primary SDK, the format.
std::string KindOf(const std::string& call) {
    const size_t space = call.find(' ');
    if (space == std::string::npos) return call;
    const size_t hash = call.find('#', space);
    return hash == std::string::npos ? call.substr(0, space) : call.substr(0, hash);
}

TEST(ChildDirectedAds, EveryInitializationAndEveryRequestOfBothNetworksIsChildDirected) {
    AdsWorld a;
    MobAdsNetwork& ads = a.AddService();
    KelvoAdsManager& kelvo = a.AddKelvo();
    a.w.Step();
    a.mobile.CompleteInitialization();
    a.kelvo.CompleteInitialization();
    // Every format shows and closes once, so that each reloads; failures ask again.
    auto inter = a.mobile.Last<InterstitialAd>();
    inter->ReportLoaded();
    ads.ShowInterstitial();
    inter->ReportOpening();
    inter->ReportClosed();
    auto video = a.mobile.Last<RewardedAd>();
    video->ReportLoaded();
    ads.ShowRewardedAd(nullptr, nullptr);
    video->ReportOpening();
    video->ReportClosed();
    a.mobile.Last<RewardedInterstitialAd>()->ReportLoaded();
    ads.ShowRewardedInterstitialAd();
    a.mobile.Last<RewardedInterstitialAd>()->ReportDismissed();
    a.mobile.Last<AppOpenAd>()->ReportLoaded();
    ads.ShowAppOpenAd();
    a.mobile.Last<AppOpenAd>()->ReportDismissed();
    a.mobile.Last<NativeAdLoader>()->ReportLoadFailed("no fill");
    a.w.Advance(5.5);
    AppOpenAdManager::Instance().LoadAd();
    kelvo.ShowRewardedAd(nullptr, nullptr);
    a.kelvo.StartShow("Rewarded_Android");
    a.kelvo.CompleteShow("Rewarded_Android", KelvoShowCompletionState::COMPLETED);

    std::set<std::string> kinds;
    for (const auto& use : a.mobile.audiences()) {
        EXPECT_TRUE(use.audience.IsChildDirected()) << use.call;
        kinds.insert(KindOf(use.call));
    }
    for (const auto& use : a.kelvo.audiences()) {
        EXPECT_TRUE(use.audience.IsChildDirected()) << "kelvo: " << use.call;
        kinds.insert("kelvo " + KindOf(use.call));
    }
    // The run reached every kind of request there is.
    const std::set<std::string> expected = {
        "Initialize",   "Load Banner", "Load Interstitial", "Load Rewarded", "Load RewardedInterstitial",
        "Load AppOpen", "Load Native", "kelvo Initialize",  "kelvo Load",    "kelvo BannerLoad",
    };
    EXPECT_EQ(kinds, expected);
    // And every request of the primary SDK came with an audience.
    EXPECT_EQ(a.mobile.Count("Load"), static_cast<int>(a.mobile.audiences().size()) - 1);
}

}  // namespace
}  // namespace sv::ads_test
