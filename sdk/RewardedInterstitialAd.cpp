/*
 * Carries one rewarded interstitial from its load to its dismissal. Every report is ignored unless
 * reporting() holds. The load and reward callbacks answer once: the report moves the callback out,
 * clears the member and only then calls it, so a repeated report finds nothing to run.
 */
#include "sdk/RewardedInterstitialAd.h"

namespace sv {

RewardedInterstitialAd::RewardedInterstitialAd(MobileAdsSdk& sdk, std::string unitId, int serial,
                                               LoadCallback onLoad)
    : AdObject(sdk, AdFormat::RewardedInterstitial, std::move(unitId), serial), onLoad_(std::move(onLoad)) {}

void RewardedInterstitialAd::Show(std::function<void(AdReward)> onReward) {
    if (destroyed()) return;
    // Stored before Perform, so an implementation that reports from inside the call already finds
    // it. A second Show replaces it.
    onReward_ = std::move(onReward);
    Perform(AdOp::Show);
}

void RewardedInterstitialAd::Destroy() {
    // Holds a reference until the method ends, in case another owner lets go during the steps
    // below.
    auto self = shared_from_this();
    onReward_ = nullptr;
    DestroyAd();
    Settled();
}

void RewardedInterstitialAd::StartLoad(const AdRequest& request) {
    Perform(AdOp::Load, &request);
}

void RewardedInterstitialAd::ReportLoaded() {
    if (!reporting() || !onLoad_) return;
    SetLoaded(true);
    // The load callback is one answer to one load.
    auto callback = std::move(onLoad_);
    // A moved-from std::function may still test as set, so only this assignment makes the
    // `!onLoad_` check reliable.
    onLoad_ = nullptr;
    auto self = shared_from_this();
    Settled();
    callback(self, {});
}

void RewardedInterstitialAd::ReportLoadFailed(const std::string& message) {
    if (!reporting() || !onLoad_) return;
    auto callback = std::move(onLoad_);
    onLoad_ = nullptr;
    auto self = shared_from_this();
    Settled();
    callback(nullptr, message);
}

void RewardedInterstitialAd::ReportPresented() {
    if (!reporting()) return;
    SetLoaded(false);
    SetShowing(true);
    onAdDidPresentFullScreenContent.Raise();
}

void RewardedInterstitialAd::ReportFailedToPresent(const std::string& message) {
    if (!reporting()) return;
    SetShowing(false);
    onAdFailedToPresentFullScreenContent.Raise(message);
}

void RewardedInterstitialAd::ReportEarnedReward(const AdReward& reward) {
    if (!reporting() || !onReward_) return;
    auto callback = std::move(onReward_);
    onReward_ = nullptr;
    callback(reward);
}

void RewardedInterstitialAd::ReportDismissed() {
    if (!reporting()) return;
    SetShowing(false);
    onAdDidDismissFullScreenContent.Raise();
}

void RewardedInterstitialAd::ReportPaid(const AdValue& value) {
    if (reporting()) onPaidEvent.Raise(value);
}

}  // namespace sv
