/*
 * Keeps one app-open ad through its cycle: LoadAd stores it with its load time, ShowAdIfAvailable
 * attaches the handlers and presents it, and dismissal drops it and loads the next. The SDK's
 * callbacks hold weak pointers, so they do nothing to a loader that ResetStatics has thrown away.
 * The loader must be owned by a shared_ptr, as Instance arranges, or those weak pointers would be
 * empty.
 */
#include "game/ads/AppOpenAdManager.h"

#include "engine/core/Log.h"
#include "game/ads/AdConsent.h"
#include "sdk/MobileAdsSdk.h"

namespace sv {

SV_REGISTER_PROGRAM_STATE(AppOpenAdManager);

AppOpenAdManager& AppOpenAdManager::Instance() {
    if (!instance_) instance_ = std::make_shared<AppOpenAdManager>();
    return *instance_;
}

void AppOpenAdManager::ResetStatics() {
    if (instance_) instance_->Forget();
    instance_.reset();
}

// The ad's fields are reported only when a loader exists; reading them here does not create one.
ProgramState::Fields AppOpenAdManager::ReadStatics() {
    ProgramState::Fields f{{"created", static_cast<bool>(instance_)}};
    if (instance_) {
        f.emplace_back("hasAd", static_cast<bool>(instance_->ad));
        f.emplace_back("isShowingAd", instance_->isShowingAd);
    }
    return f;
}

// The handlers were added with this object as their key, so they are removed by the same key
// before the ad is destroyed. Without an ad it does nothing.
void AppOpenAdManager::Forget() {
    if (!ad) return;
    ad->onAdDidDismissFullScreenContent.Remove(this);
    ad->onAdFailedToPresentFullScreenContent.Remove(this);
    ad->onAdDidPresentFullScreenContent.Remove(this);
    ad->onAdDidRecordImpression.Remove(this);
    ad->onPaidEvent.Remove(this);
    ad->Destroy();
    ad.reset();
}

// The age limit is exclusive: an ad loaded at second 1000 is usable at 15399 but no longer at
// 15400. Without an SDK there is no clock to judge by, so the answer is no.
bool AppOpenAdManager::IsAdAvailable() const {
    const MobileAdsSdk* sdk = MobileAdsSdk::current();
    return ad && sdk && sdk->NowUtcSeconds() - loadTime < kLifetime;
}

void AppOpenAdManager::LoadAd() {
    MobileAdsSdk* sdk = MobileAdsSdk::current();
    if (!sdk) return;
    if (!AdConsent::Given()) {
        Log::Write("AppOpenAdManager: waiting for consent before loading an ad");
        return;
    }
    // The callback may come after this loader was thrown away (a new run's reset).
    std::weak_ptr<AppOpenAdManager> self = weak_from_this();
    sdk->LoadAppOpenAd(AD_UNIT_ID, ScreenOrientation::Portrait, AdRequest{},
                       [self](std::shared_ptr<AppOpenAd> loaded, const std::string& error) {
                           auto me = self.lock();
                           if (!me) {
                               // Nobody is left to own this ad, so it is destroyed here.
                               if (loaded) loaded->Destroy();
                               return;
                           }
                           if (!loaded || !error.empty()) {
                               Log::Write("Failed to load the ad. (reason: " + error + ")");
                               return;
                           }
                           // An older ad is released, handlers included, before the new one takes
                           // its place.
                           me->Forget();
                           me->ad = std::move(loaded);
                           if (const MobileAdsSdk* s = MobileAdsSdk::current())
                               me->loadTime = s->NowUtcSeconds();
                       });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    // IsAdAvailable also proves that ad is not null, which the lines below rely on.
    if (!IsAdAvailable() || isShowingAd) return;
    std::weak_ptr<AppOpenAdManager> self = weak_from_this();
    ad->onAdDidDismissFullScreenContent.Add(this, [self] {
        auto me = self.lock();
        if (!me) return;
        Log::Write("Closed app open ad");
        me->Forget();
        me->isShowingAd = false;
        me->LoadAd();
    });
    ad->onAdFailedToPresentFullScreenContent.Add(this, [](const std::string& message) {
        Log::Write("Failed to present the ad (reason: " + message + ")");
    });
    ad->onAdDidPresentFullScreenContent.Add(this, [self] {
        auto me = self.lock();
        if (!me) return;
        Log::Write("Displayed app open ad");
        me->isShowingAd = true;
    });
    ad->onAdDidRecordImpression.Add(this, [] { Log::Write("Recorded ad impression"); });
    ad->onPaidEvent.Add(this, [](const AdValue& value) {
        Log::Write("Received paid event. (currency: " + value.currencyCode +
                   ", value: " + std::to_string(value.valueMicros));
    });
    // Shown last, so that the handlers are in place before the first event.
    ad->Show();
}

}  // namespace sv
