/*
 * An app-open ad answers its load once through onLoad_, and reports what happens later through
 * events. Until that answer the SDK's loading list holds the ad, so the methods that call Settled
 * first take a shared_ptr to themselves. Reports reaching a destroyed ad are dropped.
 */
#include "sdk/AppOpenAd.h"

namespace sv {

AppOpenAd::AppOpenAd(MobileAdsSdk& sdk, std::string unitId, ScreenOrientation orientation, int serial,
                     LoadCallback onLoad)
    : AdObject(sdk, AdFormat::AppOpen, std::move(unitId), serial),
      orientation_(orientation),
      onLoad_(std::move(onLoad)) {}

void AppOpenAd::Show() {
    Perform(AdOp::Show);
}

void AppOpenAd::Destroy() {
    // Settled may release the last other owner; self keeps the ad alive until this method returns.
    auto self = shared_from_this();
    DestroyAd();
    Settled();
}

void AppOpenAd::StartLoad(const AdRequest& request) {
    Perform(AdOp::Load, &request);
}

void AppOpenAd::ReportLoaded() {
    if (!reporting() || !onLoad_) return;
    SetLoaded(true);
    // Emptying onLoad_ before the call makes the answer one-shot: a second report, even from
    // inside the callback, returns at the check above.
    auto callback = std::move(onLoad_);
    onLoad_ = nullptr;
    auto self = shared_from_this();
    Settled();
    callback(self, {});
}

void AppOpenAd::ReportLoadFailed(const std::string& message) {
    if (!reporting() || !onLoad_) return;
    auto callback = std::move(onLoad_);
    onLoad_ = nullptr;
    auto self = shared_from_this();
    Settled();
    callback(nullptr, message);
}

void AppOpenAd::ReportPresented() {
    if (!reporting()) return;
    SetLoaded(false);
    SetShowing(true);
    onAdDidPresentFullScreenContent.Raise();
}

void AppOpenAd::ReportImpression() {
    if (reporting()) onAdDidRecordImpression.Raise();
}

void AppOpenAd::ReportFailedToPresent(const std::string& message) {
    if (!reporting()) return;
    SetShowing(false);
    onAdFailedToPresentFullScreenContent.Raise(message);
}

void AppOpenAd::ReportDismissed() {
    if (!reporting()) return;
    SetShowing(false);
    onAdDidDismissFullScreenContent.Raise();
}

void AppOpenAd::ReportPaid(const AdValue& value) {
    if (reporting()) onPaidEvent.Raise(value);
}

}  // namespace sv
