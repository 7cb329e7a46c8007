/*
 * Asks the SDK for native ads and hands each one that arrives to the game as an event, until the
 * loader is destroyed.
 */
#include "sdk/NativeAdLoader.h"

namespace sv {

NativeAdLoader::NativeAdLoader(MobileAdsSdk& sdk, std::string unitId, int serial)
    : AdObject(sdk, AdFormat::Native, std::move(unitId), serial) {}

void NativeAdLoader::LoadAd(const AdRequest& request) {
    Perform(AdOp::Load, &request);
}

void NativeAdLoader::Destroy() {
    DestroyAd();
}

void NativeAdLoader::ReportLoaded(std::shared_ptr<NativeAd> ad) {
    // A null ad raises no event, neither loaded nor failed.
    if (reporting() && ad) onNativeAdLoaded.Raise(std::move(ad));
}

void NativeAdLoader::ReportLoadFailed(const std::string& message) {
    if (reporting()) onAdFailedToLoad.Raise(message);
}

}  // namespace sv
