#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"
#include "game/ads/RewardCallbacks.h"

namespace sv {

class TypeBuilder;
class SceneObject;
class UiCanvas;
class UiRawImage;
class UiText;
class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
class AppOpenAd;
class NativeAd;
class NativeAdLoader;
class MobileAdsSdk;

// The wanted visibility of a banner.
enum class BannerStatus { Show = 0, Hide = 1 };

// The game's one entry point to the primary ad SDK: it starts the SDK once per run (retrying
// every 5 s of real time while offline, and only once a parent has consented), creates and
// loads the formats the settings enable, keeps two banners that show or hide as last asked
// even when they finish loading late, shows interstitials (rotating through their units),
// rewarded and rewarded-interstitial videos and the app-open ad, fills the game's native ad
// panel, and hands requests it cannot serve to the second network. One per run: it survives
// scene changes, and a later copy destroys itself.
class MobAdsNetwork : public Component {
public:
    // ---- settings (scene data); the unit names are the simulated network's own
    std::string BannerID = "sim-banner-top";
    std::string CustomBannerID = "sim-banner-custom";
    std::string RewardedVideoId = "sim-rewarded";
    std::string RewardedInterstitialId = "sim-rewarded-interstitial";
    std::string AppOpenId = "sim-app-open";
    std::string NativeId = "sim-native";
    std::vector<std::string> InterstitialIds;
    // Only logged: the rating link uses the platform's own package identifier.
    std::string PackageName;
    bool bannerUsed = true;
    bool customBannerUsed = true;
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;
    bool rewardedInterstitialUsed = true;
    bool appOpenAdUsed = true;
    bool nativeAdUsed = true;
    Handle<UiCanvas> nativeAdCanvas;
    Handle<SceneObject> adNativePanel;
    Handle<UiRawImage> adIcon;
    Handle<UiRawImage> adChoices;
    Handle<UiText> adHeadline;
    Handle<UiText> adCallToAction;
    Handle<UiText> adAdvertiser;

    // ---- program-wide
    static inline Handle<MobAdsNetwork> instance;
    static constexpr double kRetrySeconds = 5.0;            // real seconds between offline retries
    static constexpr double kAppOpenLifetime = 4 * 3600.0;  // seconds an app-open ad stays usable
    // The prefix of the store's details link (the package identifier follows).
    static constexpr const char* kRateUsLinkPrefix = "market://details?id=";

    // ---- run-time state
    bool initialized = false;          // the SDK reported that initialization is complete
    bool initializedCalled = false;    // an offline retry is waiting
    bool initializeRequested = false;  // initialization was asked of the SDK and has not completed
    BannerStatus statusOfBanner = BannerStatus::Show;
    BannerStatus statusOfCustomBanner = BannerStatus::Show;
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<BannerView> customBannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    int interstitialCounter = 0;
    std::shared_ptr<RewardedAd> rewardedAd;
    RewardCallbacks rewardCallbacks;  // successAction and failAction
    std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd;
    std::shared_ptr<AppOpenAd> OpenAppAd;
    double loadTime = 0.0;     // when OpenAppAd loaded: seconds since 1970 UTC by the SDK's clock
    bool isShowingAd = false;  // an app-open ad is on screen
    std::shared_ptr<NativeAd> nativeAd;
    bool nativeAdLoaded = false;

    // ---- set-up and banners
    // Starts the SDK once (see the source for the consent and offline rules).
    void InitializeAds();
    // The top banner: remembers the wish, then shows (creating it when needed) / hides it.
    void ShowBanner();
    void HideBanner();
    // The second, medium-rectangle banner at the bottom left.
    void ShowCustomBanner();
    void HideCustomBanner();
    // Opens the store's rating page for this app, after the parental gate.
    void RateUs();

    // ---- full-screen ads
    // Loads the interstitial of unit `id` of InterstitialIds / of the rotation's next unit.
    void LoadInterstitial(int id);
    void LoadInterstitial();
    // Shows the loaded interstitial, or asks the second network.
    void ShowInterstitial();
    // Makes and loads a new rewarded ad.
    void CreateAndLoadRewardedAd();
    // Shows a rewarded video; `success` runs once the reward is earned, `fail` when no video
    // could be shown, each at most once and from the next frame. With `caller` given, neither
    // runs once that component is gone.
    void ShowRewardedAd(std::function<void()> success, std::function<void()> fail,
                        Handle<Component> caller = {});
    // Shows a rewarded video without outcome callbacks (both names do the same).
    void ShowRewardedAd();
    void ShowRewardedVideo();
    // The rewarded interstitial: load, show (loads when none is ready).
    void LoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    // The app-open ad: load, and show when one younger than four hours is ready.
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    // True when an app-open ad is stored and is less than four hours old.
    bool IsAppOpenAdAvailable() const;
    // True while one of this service's full-screen ads covers the game.
    bool IsFullScreenAdShowing() const;

    // ---- native ad
    // Asks for a native ad.
    void RequestNativeAd();
    // Shows / hides the native ad's canvas.
    void ShowNativeAd();
    void HideNativeAd();

    // True when the device reports any internet reachability.
    static bool Reachable();

    static void ResetStatics();
    static ProgramState::Fields ReadStatics();
    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void BeforeFirstFrame() override;
    void EveryFrame() override;
    void AtDestruction() override;

private:
    MobileAdsSdk* sdk() const;
    void InitializationComplete();
    void CreateBanner(bool custom);
    void FillNativePanel();
    void ForgetInterstitial();
    void ForgetRewarded();
    void ForgetRewardedInterstitial();
    void ForgetAppOpen();
    Sequence RetryInitialization();
    Sequence RetryNativeAd();
    void DeliverRefused();

    bool duplicate_ = false;  // a later copy that destroys itself
    bool nativeRetryWaiting_ = false;
    int rewardedInterstitialRequest_ = 0;  // numbers the loads, so a late answer is dropped
    int appOpenRequest_ = 0;
    std::shared_ptr<NativeAdLoader> nativeLoader_;
    std::vector<RewardCallbacks> refused_;  // requests turned away, told so from the next frame
};

}  // namespace sv
