#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/AdAudience.h"
#include "sdk/AdObject.h"
#include "sdk/AppOpenAd.h"
#include "sdk/BannerView.h"
#include "sdk/InterstitialAd.h"
#include "sdk/NativeAdLoader.h"
#include "sdk/RewardedAd.h"
#include "sdk/RewardedInterstitialAd.h"

namespace sv {

// The primary mobile ad SDK as the game uses it: initialization with a completion callback,
// banner views, interstitial, rewarded, rewarded-interstitial and app-open ads, and native
// ads. The game makes ad objects here and works with them; what answers (a network, a
// simulation, a test's script) is the implementation behind Perform. Answers may come at any
// moment between the game's calls, as a real SDK's callbacks do. One SDK is current at a
// time; with none, the game runs without ads.
class MobileAdsSdk {
public:
    virtual ~MobileAdsSdk();

    // Starts the SDK for `audience`; `onComplete` runs once it is ready.
    virtual void Initialize(const AdAudience& audience, std::function<void()> onComplete) = 0;
    // On iOS, pauses the app while a full-screen ad covers it.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    // Seconds since 1970-01-01 UTC by the SDK's clock (the app-open ad's age is measured with it).
    virtual double NowUtcSeconds() const = 0;

    // New ad objects; nothing is loaded until the game asks.
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId);
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId);
    std::shared_ptr<NativeAdLoader> CreateNativeAdLoader(const std::string& unitId);
    // Loads a rewarded interstitial / app-open ad; `onLoad` gets the ad, or no ad and the error.
    void LoadRewardedInterstitialAd(const std::string& unitId, const AdRequest& request,
                                    RewardedInterstitialAd::LoadCallback onLoad);
    void LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                       AppOpenAd::LoadCallback onLoad);

    // ---- implementation side
    // The game asked `op` of `ad` (`request` is set for loads).
    virtual void Perform(AdObject& ad, AdOp op, const AdRequest* request) = 0;
    // A new ad object was made (the implementation may keep it to answer later).
    virtual void Created(const std::shared_ptr<AdObject>& ad) = 0;
    // A load made through a callback was answered (or the ad destroyed): the SDK, which held
    // the ad until then, lets it go.
    void Settled(const AdObject& ad);

    // The game's SDK, or null when the run has no ads.
    static MobileAdsSdk* current();
    // Makes `sdk` current (null: none); the caller keeps it alive while it is current.
    static void SetCurrent(MobileAdsSdk* sdk);

private:
    int nextSerial_ = 1;
    // Ads loaded through a callback, held until they answer: nobody else has them yet.
    std::vector<std::shared_ptr<AdObject>> loading_;
};

}  // namespace sv
