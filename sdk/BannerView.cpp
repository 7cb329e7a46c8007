/*
 * Passes the game's banner calls to the SDK and turns the SDK's reports into events. The wish to
 * be visible is kept apart from the loaded state, so Hide before the load has finished is
 * remembered. After Destroy, neither calls nor reports have any effect.
 */
#include "sdk/BannerView.h"

namespace sv {

BannerView::BannerView(MobileAdsSdk& sdk, std::string unitId, AdSize size, AdPosition position, int serial)
    : AdObject(sdk, AdFormat::Banner, std::move(unitId), serial), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest& request) {
    Perform(AdOp::Load, &request);
}

void BannerView::Show() {
    // Checked here as well as in Perform, so that visible_ keeps its last value after destruction.
    if (destroyed()) return;
    visible_ = true;
    Perform(AdOp::Show);
}

void BannerView::Hide() {
    if (destroyed()) return;
    visible_ = false;
    Perform(AdOp::Hide);
}

void BannerView::Destroy() {
    DestroyAd();
}

void BannerView::ReportLoaded() {
    if (!reporting()) return;
    SetLoaded(true);
    onBannerAdLoaded.Raise();
}

void BannerView::ReportLoadFailed(const std::string& message) {
    if (!reporting()) return;
    SetLoaded(false);
    onBannerAdLoadFailed.Raise(message);
}

void BannerView::ReportOpened() {
    if (reporting()) onAdFullScreenContentOpened.Raise();
}

void BannerView::ReportClosed() {
    if (reporting()) onAdFullScreenContentClosed.Raise();
}

}  // namespace sv
