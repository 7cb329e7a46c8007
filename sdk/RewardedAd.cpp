/*
 * Passes the game's calls on a rewarded ad to the SDK as operations and turns the SDK's reports
 * into events. Every report is dropped unless reporting() holds, and the loaded and showing flags
 * are set before the event is raised, so handlers see the new state.
 */
#include "sdk/RewardedAd.h"

namespace sv {

RewardedAd::RewardedAd(MobileAdsSdk& sdk, std::string unitId, int serial)
    : AdObject(sdk, AdFormat::Rewarded, std::move(unitId), serial) {}

void RewardedAd::LoadAd(const AdRequest& request) {
    Perform(AdOp::Load, &request);
}

void RewardedAd::Show() {
    Perform(AdOp::Show);
}

void RewardedAd::Destroy() {
    DestroyAd();
}

void RewardedAd::ReportLoaded() {
    if (!reporting()) return;
    SetLoaded(true);
    onAdLoaded.Raise();
}

void RewardedAd::ReportLoadFailed(const std::string& message) {
    if (!reporting()) return;
    SetLoaded(false);
    onAdFailedToLoad.Raise(message);
}

void RewardedAd::ReportOpening() {
    if (!reporting()) return;
    SetLoaded(false);
    SetShowing(true);
    // Rearms the reward for the new showing; left set, it would block the reward of a second
    // showing of this object.
    rewarded_ = false;
    onAdOpening.Raise();
}

void RewardedAd::ReportFailedToShow(const std::string& message) {
    if (!reporting()) return;
    SetShowing(false);
    onAdFailedToShow.Raise(message);
}

void RewardedAd::ReportEarnedReward(const AdReward& reward) {
    // A network that reports the reward twice must not pay twice.
    if (!reporting() || rewarded_) return;
    rewarded_ = true;
    onUserEarnedReward.Raise(reward);
}

void RewardedAd::ReportClosed() {
    if (!reporting()) return;
    SetShowing(false);
    onAdClosed.Raise();
}

}  // namespace sv
