/*
 * Makes the ad objects, numbers them and announces each one to the implementation through Created.
 * Ads from the Create methods belong to the caller, and this class keeps no reference to them. Ads
 * loaded through a callback have no caller yet, so loading_ owns them until Settled. The current
 * SDK is a non-owning process-wide pointer.
 */
#include "sdk/MobileAdsSdk.h"

namespace sv {

namespace {
MobileAdsSdk*& Current() {
    static MobileAdsSdk* sdk = nullptr;
    return sdk;
}
}  // namespace

MobileAdsSdk::~MobileAdsSdk() {
    if (Current() == this) Current() = nullptr;
}

MobileAdsSdk* MobileAdsSdk::current() {
    return Current();
}

void MobileAdsSdk::SetCurrent(MobileAdsSdk* sdk) {
    Current() = sdk;
}

void MobileAdsSdk::Settled(const AdObject& ad) {
    // Taken out first: the ad may go with it, and its own call must return safely.
    std::shared_ptr<AdObject> keep;
    for (auto it = loading_.begin(); it != loading_.end(); ++it)
        if (it->get() == &ad) {
            // The move leaves an empty pointer for erase to drop, so the ad is released only when
            // keep goes out of scope, with loading_ in order again.
            keep = std::move(*it);
            loading_.erase(it);
            break;
        }
}

std::shared_ptr<BannerView> MobileAdsSdk::CreateBannerView(const std::string& unitId, AdSize size,
                                                           AdPosition position) {
    // One counter serves all formats: a banner made first is Banner#1 and an interstitial after it
    // Interstitial#2.
    auto ad = std::make_shared<BannerView>(*this, unitId, size, position, nextSerial_++);
    Created(ad);
    return ad;
}

std::shared_ptr<InterstitialAd> MobileAdsSdk::CreateInterstitialAd(const std::string& unitId) {
    auto ad = std::make_shared<InterstitialAd>(*this, unitId, nextSerial_++);
    Created(ad);
    return ad;
}

std::shared_ptr<RewardedAd> MobileAdsSdk::CreateRewardedAd(const std::string& unitId) {
    auto ad = std::make_shared<RewardedAd>(*this, unitId, nextSerial_++);
    Created(ad);
    return ad;
}

std::shared_ptr<NativeAdLoader> MobileAdsSdk::CreateNativeAdLoader(const std::string& unitId) {
    auto ad = std::make_shared<NativeAdLoader>(*this, unitId, nextSerial_++);
    Created(ad);
    return ad;
}

void MobileAdsSdk::LoadRewardedInterstitialAd(const std::string& unitId, const AdRequest& request,
                                              RewardedInterstitialAd::LoadCallback onLoad) {
    auto ad = std::make_shared<RewardedInterstitialAd>(*this, unitId, nextSerial_++, std::move(onLoad));
    // Listed before StartLoad, because the implementation may answer inside it and Settled must
    // find the entry to remove.
    loading_.push_back(ad);
    Created(ad);
    ad->StartLoad(request);
}

void MobileAdsSdk::LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation,
                                 const AdRequest& request, AppOpenAd::LoadCallback onLoad) {
    auto ad = std::make_shared<AppOpenAd>(*this, unitId, orientation, nextSerial_++, std::move(onLoad));
    loading_.push_back(ad);
    Created(ad);
    ad->StartLoad(request);
}

}  // namespace sv
