/*
 * Forwards load, show and destroy to the SDK, and turns the SDK's reports into state changes
 * followed by events. Once the ad is destroyed, both directions go quiet.
 */
#include "sdk/InterstitialAd.h"

namespace sv {

InterstitialAd::InterstitialAd(MobileAdsSdk& sdk, std::string unitId, int serial)
    : AdObject(sdk, AdFormat::Interstitial, std::move(unitId), serial) {}

void InterstitialAd::LoadAd(const AdRequest& request) {
    Perform(AdOp::Load, &request);
}

void InterstitialAd::Show() {
    Perform(AdOp::Show);
}

void InterstitialAd::Destroy() {
    DestroyAd();
}

void InterstitialAd::ReportLoaded() {
    if (!reporting()) return;
    SetLoaded(true);
    onAdLoaded.Raise();
}

void InterstitialAd::ReportLoadFailed(const std::string& message) {
    if (!reporting()) return;
    SetLoaded(false);
    onAdFailedToLoad.Raise(message);
}

void InterstitialAd::ReportOpening() {
    if (!reporting()) return;
    // State changes before the event, so a handler already sees IsLoaded() false and showing()
    // true.
    SetLoaded(false);
    SetShowing(true);
    onAdOpening.Raise();
}

void InterstitialAd::ReportClosed() {
    if (!reporting()) return;
    SetShowing(false);
    onAdClosed.Raise();
}

}  // namespace sv
