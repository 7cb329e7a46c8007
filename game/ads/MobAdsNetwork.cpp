/*
 * Runs the game's ads through the mobile ads SDK, from consent and start-up to the outcome
 * callbacks the game receives. InitializeAds starts the SDK, and its completion callback sets
 * initialized and creates the enabled formats; the full-screen and native loaders do nothing
 * before that. Full-screen ads follow one cycle: drop the old ad, create or request a new one, and
 * load again once it is closed. SDK events reach the component through a handle that is checked
 * first, and reward outcomes and native content are only stored there, then handed on in
 * EveryFrame. Interstitial and rewarded requests that cannot be served go to KelvoAdsManager when
 * it exists.
 */
#include "game/ads/MobAdsNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdConsent.h"
#include "game/ads/KelvoAdsManager.h"
#include "game/ads/StoreLink.h"
#include "game/core/AdServiceLink.h"
#include "sdk/LinkOutGate.h"
#include "sdk/MobileAdsSdk.h"

namespace sv {

SV_REGISTER_COMPONENT(MobAdsNetwork);
SV_REGISTER_PROGRAM_STATE(MobAdsNetwork);

namespace {

// What the world interaction sees of the ad service (it lives in a lower room).
class ServiceLink final : public AdServiceLink {
public:
    // The link keeps no pointer of its own: it looks the instance up on each call, so it stays
    // usable when the service is gone and then reports false.
    bool ServiceExists() const override { return static_cast<bool>(MobAdsNetwork::instance); }
    void HideBanner() override {
        if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->HideBanner();
    }
};
// One object serves the whole program, and its address tells whether the installed link is ours.
// ResetStatics and AtDestruction compare against it so that they never uninstall a link that
// someone else has put in place.
ServiceLink serviceLink;

}  // namespace

void MobAdsNetwork::Reflect(TypeBuilder& t) {
    // The strings are the names under which the settings are registered, including spellings such
    // as intersitialUsed. Renaming a member does not require changing its string, while changing
    // the string breaks whatever looks the setting up by name.
    t.Field("BannerID", &MobAdsNetwork::BannerID)
        .Field("CustomBannerID", &MobAdsNetwork::CustomBannerID)
        .Field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId)
        .Field("RewardedInterstitialId", &MobAdsNetwork::RewardedInterstitialId)
        .Field("AppOpenId", &MobAdsNetwork::AppOpenId)
        .Field("NativeId", &MobAdsNetwork::NativeId)
        .Field("InterstitialIds", &MobAdsNetwork::InterstitialIds)
        .Field("PackageName", &MobAdsNetwork::PackageName)
        .Field("bannerUsed", &MobAdsNetwork::bannerUsed)
        .Field("customBannerUsed", &MobAdsNetwork::customBannerUsed)
        .Field("intersitialUsed", &MobAdsNetwork::intersitialUsed)
        .Field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed)
        .Field("rewardedInterstitialUsed", &MobAdsNetwork::rewardedInterstitialUsed)
        .Field("appOpenAdUsed", &MobAdsNetwork::appOpenAdUsed)
        .Field("nativeAdUsed", &MobAdsNetwork::nativeAdUsed)
        .Field("nativeAdCanvas", &MobAdsNetwork::nativeAdCanvas)
        .Field("adNativePanel", &MobAdsNetwork::adNativePanel)
        .Field("adIcon", &MobAdsNetwork::adIcon)
        .Field("adChoices", &MobAdsNetwork::adChoices)
        .Field("adHeadline", &MobAdsNetwork::adHeadline)
        .Field("adCallToAction", &MobAdsNetwork::adCallToAction)
        .Field("adAdvertiser", &MobAdsNetwork::adAdvertiser);
    // ShowRewardedAd has two overloads, so its address alone is ambiguous; the cast picks the one
    // without arguments. The overload with callbacks is not registered and can be called from C++
    // only.
    t.Method("InitializeAds", &MobAdsNetwork::InitializeAds)
        .Method("ShowBanner", &MobAdsNetwork::ShowBanner)
        .Method("HideBanner", &MobAdsNetwork::HideBanner)
        .Method("ShowCustomBanner", &MobAdsNetwork::ShowCustomBanner)
        .Method("HideCustomBanner", &MobAdsNetwork::HideCustomBanner)
        .Method("RateUs", &MobAdsNetwork::RateUs)
        .Method("ShowInterstitial", &MobAdsNetwork::ShowInterstitial)
        .Method("ShowRewardedAd", static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::ShowRewardedAd))
        .Method("ShowRewardedVideo", &MobAdsNetwork::ShowRewardedVideo)
        .Method("ShowRewardedInterstitialAd", &MobAdsNetwork::ShowRewardedInterstitialAd)
        .Method("ShowAppOpenAd", &MobAdsNetwork::ShowAppOpenAd)
        .Method("LoadAppOpenAd", &MobAdsNetwork::LoadAppOpenAd)
        .Method("ShowNativeAd", &MobAdsNetwork::ShowNativeAd)
        .Method("HideNativeAd", &MobAdsNetwork::HideNativeAd);
}

void MobAdsNetwork::ResetStatics() {
    instance.reset();
    if (AdServiceLink::current() == &serviceLink) AdServiceLink::Install(nullptr);
}

// The instance entry is present even when no service exists; the other entries are read from the
// live component and are left out without one, so a reader must not count on finding them.
ProgramState::Fields MobAdsNetwork::ReadStatics() {
    ProgramState::Fields f{{"instance", Value(Handle<Component>(instance))}};
    if (const MobAdsNetwork* ads = instance.get()) {
        f.emplace_back("initialized", ads->initialized);
        f.emplace_back("interstitialCounter", ads->interstitialCounter);
        f.emplace_back("isShowingAd", ads->isShowingAd);
        f.emplace_back("statusOfBanner", static_cast<int>(ads->statusOfBanner));
        f.emplace_back("nativeAdLoaded", ads->nativeAdLoaded);
    }
    return f;
}

bool MobAdsNetwork::Reachable() {
    return Platform::current()->internetReachability() != NetworkReachability::NotReachable;
}

// Asks for the current SDK on each use instead of caching it. The result can be null in a run
// without ads, so callers must test it.
MobileAdsSdk* MobAdsNetwork::sdk() const {
    return MobileAdsSdk::current();
}

// ---------------------------------------------------------------- lifecycle

void MobAdsNetwork::AtCreation() {
    // The first service to be created owns the static handle. A component finding itself there
    // already is not a duplicate, hence the second half of the test.
    if (instance && instance.get() != this) {
        // A copy carried in by a later scene: the first service stays.
        duplicate_ = true;
        // The duplicate mark is set before this request because AtDestruction, BeforeFirstFrame
        // and EveryFrame all consult it. Without it, the copy's teardown would uninstall the
        // service link that the first instance still needs.
        object().engine().Destroy(&object());
        return;
    }
    object().KeepAcrossScenes();
    instance = this;
    AdServiceLink::Install(&serviceLink);
}

// A duplicate leaves at once, since it never installed anything. The real service first withdraws
// itself from the static handle and the link, so nobody can reach it through them while its ads
// are being taken down.
void MobAdsNetwork::AtDestruction() {
    if (duplicate_) return;
    if (instance.get() == this) instance.reset();
    if (AdServiceLink::current() == &serviceLink) AdServiceLink::Install(nullptr);
    // The SDK may still hold these ads: nothing of them may reach a component that is gone.
    if (bannerView) bannerView->Destroy();
    if (customBannerView) customBannerView->Destroy();
    ForgetInterstitial();
    ForgetRewarded();
    ForgetRewardedInterstitial();
    ForgetAppOpen();
    if (nativeLoader_) nativeLoader_->Destroy();
    // Outcomes that were queued but not yet delivered are dropped here; no caller is told after
    // the service has ended.
    rewardCallbacks.Clear();
}

// Runs after AtCreation has settled which copy stays. The rotation starts at unit 0, and the
// native panel stays hidden until FillNativePanel has content for it.
void MobAdsNetwork::BeforeFirstFrame() {
    if (duplicate_) return;
    if (!initialized) {
        if (PackageName.empty())
            Log::Write("MobAdsNetwork: please set a valid package name (PackageName)");
        else
            Log::Write("Package Name IS :" + PackageName);
    }
    interstitialCounter = 0;
    if (SceneObject* panel = adNativePanel.get()) panel->SetActive(false);
    InitializeAds();
}

void MobAdsNetwork::EveryFrame() {
    if (duplicate_) return;
    // Outcomes the SDK reported since the last frame reach the game here, on the main loop.
    rewardCallbacks.Deliver();
    DeliverRefused();
    // The flag is raised by the SDK's callback, which may run off the main loop, so the UI objects
    // are touched only from here.
    if (nativeAdLoaded) FillNativePanel();
}

// The list is moved out before any callback runs. A fail callback may ask for another video and be
// refused again, which appends to refused_; looping over that same vector would then invalidate
// the iteration. Such a new refusal waits for the next call.
void MobAdsNetwork::DeliverRefused() {
    std::vector<RewardCallbacks> refused = std::move(refused_);
    refused_.clear();
    for (RewardCallbacks& r : refused) r.Deliver();
}

// ---------------------------------------------------------------- set-up

void MobAdsNetwork::InitializeAds() {
    // Asked while a request is still on its way (the main menu and the start-up both ask):
    // one initialization is enough.
    if (initialized || initializeRequested || duplicate_) return;
    // Nothing reaches an ad network before a parent has accepted the privacy policy.
    if (!AdConsent::Given()) {
        // No retry is scheduled while consent is missing, so InitializeAds has to be called again
        // once consent has been given. The offline retry passes through this same check.
        Log::Write("MobAdsNetwork: waiting for consent before starting ads");
        return;
    }
    MobileAdsSdk* ads = sdk();
    if (!ads) {
        Log::Write("MobAdsNetwork: no ad SDK in this run");
        return;
    }
    if (Reachable()) {
        // Set before the call, because the SDK may report completion from inside Initialize.
        // InitializationComplete clears the flag, and setting it afterwards would leave it
        // standing.
        initializeRequested = true;
        Handle<MobAdsNetwork> self(this);
        ads->Initialize(AdAudience::ChildDirected(), [self] {
            if (MobAdsNetwork* me = self.get()) me->InitializationComplete();
        });
        ads->SetiOSAppPauseOnBackground(true);
        return;
    }
    // One waiting retry is enough: further calls made while offline must not each start a sequence
    // of their own.
    if (initializedCalled) return;
    initializedCalled = true;
    StartSequence(RetryInitialization());
}

// Waits, then goes through InitializeAds again, which starts the next wait if the device is still
// offline. For example, offline at 0 s and 5 s but online from 8 s, the SDK is asked at 10 s.
Sequence MobAdsNetwork::RetryInitialization() {
    co_await WaitReal(kRetrySeconds);
    // Must be cleared before the call below; otherwise InitializeAds would take this finished wait
    // for a pending one and the retries would stop while still offline.
    initializedCalled = false;
    InitializeAds();
}

void MobAdsNetwork::InitializationComplete() {
    // An SDK that reports completion twice must not create every format twice.
    if (initialized) return;
    // Has to be set before the loads below, because the interstitial, rewarded, app-open and
    // native loaders return early while it is false.
    initialized = true;
    initializeRequested = false;
    if (bannerUsed) CreateBanner(false);
    if (customBannerUsed) CreateBanner(true);
    // Unit 0 is asked for directly, which matches the counter that BeforeFirstFrame set to 0.
    if (intersitialUsed) LoadInterstitial(0);
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    if (rewardedInterstitialUsed) LoadRewardedInterstitialAd();
    if (appOpenAdUsed) LoadAppOpenAd();
    if (nativeAdUsed) RequestNativeAd();
}

// ---------------------------------------------------------------- banners

void MobAdsNetwork::CreateBanner(bool custom) {
    MobileAdsSdk* ads = sdk();
    if (!ads) return;
    // A reference to the member itself, so that the reset and the assignment below change the
    // stored banner and not a local copy.
    std::shared_ptr<BannerView>& view = custom ? customBannerView : bannerView;
    // The handlers go first, so an event raised by the old view during or after Destroy cannot
    // show or hide its replacement.
    if (view) {
        view->onBannerAdLoaded.Remove(this);
        view->onBannerAdLoadFailed.Remove(this);
        view->onAdFullScreenContentOpened.Remove(this);
        view->onAdFullScreenContentClosed.Remove(this);
        view->Destroy();
        view.reset();
    }
    view = custom ? ads->CreateBannerView(CustomBannerID, AdSize::MediumRectangle, AdPosition::BottomLeft)
                  : ads->CreateBannerView(BannerID, AdSize::Banner, AdPosition::Top);
    Handle<MobAdsNetwork> self(this);
    view->onBannerAdLoaded.Add(this, [self, custom] {
        MobAdsNetwork* me = self.get();
        if (!me) return;
        Log::Write("HandleAdLoaded event received");
        // The status is read when the load completes, not when it was requested. If HideBanner ran
        // while the banner was still loading, the stored wish is Hide and the late banner is
        // hidden. Showing from here does not create another view, since the member is already set.
        const BannerStatus status = custom ? me->statusOfCustomBanner : me->statusOfBanner;
        if (status == BannerStatus::Hide)
            custom ? me->HideCustomBanner() : me->HideBanner();
        else
            custom ? me->ShowCustomBanner() : me->ShowBanner();
    });
    view->onBannerAdLoadFailed.Add(this, [](const std::string& message) {
        Log::Write("HandleFailedToReceiveAd event received with message: " + message);
    });
    view->onAdFullScreenContentOpened.Add(this, [] { Log::Write("HandleAdOpened event received"); });
    view->onAdFullScreenContentClosed.Add(this, [] { Log::Write("HandleAdClosed event received"); });
    // Loading starts only after the handlers are attached, so a result reported from inside LoadAd
    // is not missed.
    view->LoadAd(AdRequest{});
}

void MobAdsNetwork::ShowBanner() {
    // The wish is recorded even before initialization. The load handler in CreateBanner applies it
    // later, so an early call is not lost for a banner created at start-up.
    statusOfBanner = BannerStatus::Show;
    if (!initialized) return;
    if (bannerView)
        bannerView->Show();
    else
        CreateBanner(false);
}

void MobAdsNetwork::HideBanner() {
    statusOfBanner = BannerStatus::Hide;
    if (initialized && bannerView) bannerView->Hide();
}

void MobAdsNetwork::ShowCustomBanner() {
    statusOfCustomBanner = BannerStatus::Show;
    if (!initialized) return;
    if (customBannerView)
        customBannerView->Show();
    else
        CreateBanner(true);
}

void MobAdsNetwork::HideCustomBanner() {
    statusOfCustomBanner = BannerStatus::Hide;
    if (initialized && customBannerView) customBannerView->Hide();
}

void MobAdsNetwork::RateUs() {
    // The link is built from the platform's own identifier: a setting typed by hand could
    // lead to another app's page or to a broken link.
    const std::string url = StoreLink::RatingUrl(kRateUsLinkPrefix, Platform::current()->packageId());
    if (url.empty()) {
        Log::Write("MobAdsNetwork: the app has no package identifier; the rating link is not opened");
        return;
    }
    // The address is captured by value because the gate may run the action after RateUs has
    // returned and the local string is gone.
    LinkOutGate::Request(url, [url] { Platform::current()->OpenURL(url); });
}

// ---------------------------------------------------------------- interstitials

void MobAdsNetwork::ForgetInterstitial() {
    // The handlers are removed before Destroy, so that a close event from a discarded ad cannot
    // start another load.
    if (!interstitial) return;
    interstitial->onAdLoaded.Remove(this);
    interstitial->onAdFailedToLoad.Remove(this);
    interstitial->onAdOpening.Remove(this);
    interstitial->onAdClosed.Remove(this);
    interstitial->Destroy();
    interstitial.reset();
}

// Picks the unit from the rotation counter and wraps to the first when the counter points past the
// list. With two units, failures move the counter from 0 to 1 and then to 2; index 2 is out of
// range, so the counter returns to 0 and unit 0 is asked again.
void MobAdsNetwork::LoadInterstitial() {
    int index = interstitialCounter;
    if (index < 0 || index >= static_cast<int>(InterstitialIds.size())) {
        interstitialCounter = 0;
        index = 0;
    }
    LoadInterstitial(index);
}

void MobAdsNetwork::LoadInterstitial(int id) {
    // With no units there is nothing to load (and the rotation would otherwise never end).
    if (InterstitialIds.empty()) return;
    // An invalid id falls back to the rotation. This ends after one step, because the list is not
    // empty here and the rotation passes on a valid index only.
    if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial();
        return;
    }
    MobileAdsSdk* ads = sdk();
    if (!ads || !initialized) return;
    ForgetInterstitial();
    interstitial = ads->CreateInterstitialAd(InterstitialIds[id]);
    Handle<MobAdsNetwork> self(this);
    // The handlers capture a plain pointer. A shared pointer to the ad stored in the ad's own
    // handlers would form a cycle and keep it alive for good.
    InterstitialAd* ad = interstitial.get();
    interstitial->onAdLoaded.Add(this, [self] {
        MobAdsNetwork* me = self.get();
        if (!me) return;
        Log::Write("HandleInterstitialLoaded event received");
        // After a fallback unit has loaded, the rotation goes back to the first. If unit 0 failed
        // and unit 1 loaded, the counter drops from 1 to 0, and the load after closing asks for
        // unit 0 again.
        if (me->interstitialCounter == 1 || me->interstitialCounter == 2) me->interstitialCounter = 0;
    });
    interstitial->onAdFailedToLoad.Add(this, [self, ad](const std::string& message) {
        MobAdsNetwork* me = self.get();
        if (!me) return;
        Log::Write("HandleInterstitialFailedToLoad event received with message: " + message);
        ad->onAdLoaded.Remove(me);
        ad->onAdFailedToLoad.Remove(me);
        ad->onAdOpening.Remove(me);
        ad->onAdClosed.Remove(me);
        // A failure only advances the counter, in the order 0, 1, 2, 0, and does not load at once.
        // The next unit is tried when ShowInterstitial finds nothing loaded and calls
        // LoadInterstitial.
        me->interstitialCounter = me->interstitialCounter == 0 ? 1 : me->interstitialCounter == 1 ? 2 : 0;
    });
    interstitial->onAdOpening.Add(this, [] { Log::Write("HandleInterstitialOpened event received"); });
    interstitial->onAdClosed.Add(this, [self, ad] {
        MobAdsNetwork* me = self.get();
        if (!me) return;
        Log::Write("HandleInterstitialClosed event received");
        ad->onAdLoaded.Remove(me);
        ad->onAdFailedToLoad.Remove(me);
        ad->onAdOpening.Remove(me);
        ad->onAdClosed.Remove(me);
        // The next interstitial is fetched as soon as this one closes, so that it has time to load
        // before it is wanted.
        me->LoadInterstitial();
    });
    interstitial->LoadAd(AdRequest{});
}

// Interstitial, rewarded and rewarded-interstitial ads are asked directly whether they are
// showing. The app-open ad is tracked through isShowingAd, which its own present, dismiss and
// failure events maintain.
bool MobAdsNetwork::IsFullScreenAdShowing() const {
    return (interstitial && interstitial->showing()) || (rewardedAd && rewardedAd->showing()) ||
           (rewardedInterstitialAd && rewardedInterstitialAd->showing()) || isShowingAd;
}

void MobAdsNetwork::ShowInterstitial() {
    const KelvoAdsManager* second = KelvoAdsManager::instance.get();
    if (IsFullScreenAdShowing() || (second && second->IsShowing())) {
        Log::Write("MobAdsNetwork: a full-screen ad is showing; the interstitial is not shown");
        return;
    }
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    // This load serves a later request; the present one is passed to the second network below,
    // whether or not a load was started.
    if (Reachable() && initialized) LoadInterstitial();
    if (KelvoAdsManager* kelvo = KelvoAdsManager::instance.get()) kelvo->ShowInterstitial();
}

// ---------------------------------------------------------------- rewarded

void MobAdsNetwork::ForgetRewarded() {
    // As with interstitials, the handlers go before Destroy: a late close event would otherwise
    // clear the callbacks of a newer request and load once more.
    if (!rewardedAd) return;
    rewardedAd->onAdLoaded.Remove(this);
    rewardedAd->onAdOpening.Remove(this);
    rewardedAd->onAdFailedToShow.Remove(this);
    rewardedAd->onUserEarnedReward.Remove(this);
    rewardedAd->onAdClosed.Remove(this);
    rewardedAd->Destroy();
    rewardedAd.reset();
}

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    MobileAdsSdk* ads = sdk();
    // Before initialization (and so before consent) no request goes out.
    if (!ads || !initialized) return;
    ForgetRewarded();
    rewardedAd = ads->CreateRewardedAd(RewardedVideoId);
    Handle<MobAdsNetwork> self(this);
    rewardedAd->onAdLoaded.Add(this, [] { Log::Write("RewardedAdLoaded event received"); });
    rewardedAd->onAdOpening.Add(this, [] { Log::Write("RewardedAdOpening event received"); });
    rewardedAd->onUserEarnedReward.Add(this, [self](const AdReward&) {
        // The reward is only queued here. The caller's success function runs from EveryFrame, when
        // rewardCallbacks delivers.
        if (MobAdsNetwork* me = self.get()) me->rewardCallbacks.QueueSuccess();
    });
    rewardedAd->onAdFailedToShow.Add(this, [self](const std::string& message) {
        MobAdsNetwork* me = self.get();
        if (!me) return;
        me->rewardCallbacks.QueueFail();
        Log::Write("RewardedAdFailedToShow event received with message: " + message);
    });
    rewardedAd->onAdClosed.Add(this, [self] {
        MobAdsNetwork* me = self.get();
        // A reward earned before closing has already queued a success, and clearing then would
        // lose it before EveryFrame delivers it. Only a request without any queued outcome is
        // dropped, so closing early runs neither callback.
        if (!me) return;
        // Closing before the reward: the request is over and nothing is owed.
        if (me->rewardCallbacks.queued() == RewardCallbacks::Outcome::None) me->rewardCallbacks.Clear();
        me->CreateAndLoadRewardedAd();
        Log::Write("RewardedAdClosed event received");
    });
    rewardedAd->LoadAd(AdRequest{});
}

// One member holds the callbacks of the current request, so the order matters: refuse while
// another ad is on screen, then store the callbacks, then show, and only then fall back to the
// second network. The callbacks must be stored before Show, since the ad's events queue their
// outcome there.
void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail,
                                   Handle<Component> caller) {
    const KelvoAdsManager* second = KelvoAdsManager::instance.get();
    if (IsFullScreenAdShowing() || (second && second->IsShowing())) {
        // The video on screen keeps its own request; this one hears that nothing is available.
        Log::Write("MobAdsNetwork: a full-screen ad is showing; the rewarded video is not shown");
        RewardCallbacks refused;
        // No success function is kept, because a refused request can only fail. The failure waits
        // in refused_ for EveryFrame, so the caller is not called back from inside its own
        // request.
        refused.Set(nullptr, std::move(fail), caller);
        refused.QueueFail();
        refused_.push_back(std::move(refused));
        return;
    }
    rewardCallbacks.Set(std::move(success), std::move(fail), caller);
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;
    }
    // The load started below prepares a later request. The present one does not wait for it and is
    // answered by the second network or with a failure.
    const bool canLoad = Reachable() && initialized && rewardedAdUsed;
    if (rewardedAd) {
        if (canLoad) CreateAndLoadRewardedAd();
        Log::Write("Rewarded ad is not ready yet");
    } else if (canLoad) {
        CreateAndLoadRewardedAd();
    }
    if (KelvoAdsManager* kelvo = KelvoAdsManager::instance.get()) {
        // The second network answers the same request.
        RewardCallbacks handedOver = rewardCallbacks;
        // Emptied before the hand-over, so that this service no longer holds the request and only
        // the second network can answer it.
        rewardCallbacks.Clear();
        kelvo->TakeRewardedRequest(std::move(handedOver));
    } else {
        // Nobody else could answer: the caller hears at once that no video is available.
        rewardCallbacks.QueueFail();
    }
}

// Leaves rewardCallbacks untouched and does not involve the second network. When nothing is loaded
// it starts a load and returns without showing, so the player has to ask again.
void MobAdsNetwork::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;
    }
    Log::Write("Rewarded ad is not ready yet");
    CreateAndLoadRewardedAd();
}

void MobAdsNetwork::ShowRewardedVideo() {
    ShowRewardedAd();
}

// ---------------------------------------------------------------- rewarded interstitial

void MobAdsNetwork::ForgetRewardedInterstitial() {
    if (!rewardedInterstitialAd) return;
    rewardedInterstitialAd->onAdFailedToPresentFullScreenContent.Remove(this);
    rewardedInterstitialAd->onAdDidPresentFullScreenContent.Remove(this);
    rewardedInterstitialAd->onAdDidDismissFullScreenContent.Remove(this);
    rewardedInterstitialAd->onPaidEvent.Remove(this);
    rewardedInterstitialAd->Destroy();
    rewardedInterstitialAd.reset();
}

void MobAdsNetwork::LoadRewardedInterstitialAd() {
    MobileAdsSdk* ads = sdk();
    if (!ads || !initialized) return;
    ForgetRewardedInterstitial();
    // Each load takes the next number and its answer must carry the latest one. If load 1 is still
    // on its way when load 2 starts, the answer to load 1 no longer matches and its ad is
    // destroyed instead of replacing the newer one.
    const int request = ++rewardedInterstitialRequest_;
    Handle<MobAdsNetwork> self(this);
    ads->LoadRewardedInterstitialAd(
        RewardedInterstitialId, AdRequest{},
        [self, request](std::shared_ptr<RewardedInterstitialAd> ad, const std::string& error) {
            MobAdsNetwork* me = self.get();
            // An answer to an older load, or for a service that is gone, is not kept.
            if (!me || request != me->rewardedInterstitialRequest_) {
                if (ad) ad->Destroy();
                return;
            }
            if (!ad || !error.empty()) {
                Log::Write("Rewarded Interstitial Ad Not Loaded");
                return;
            }
            // The slot was emptied when the load began, but a second answer with the same number
            // would pass the check above. Clearing again makes sure that an ad already stored is
            // released properly before it is replaced.
            me->ForgetRewardedInterstitial();
            me->rewardedInterstitialAd = ad;
            // A plain pointer, for the same reason as with interstitials: these handlers live on
            // the ad and must not own it.
            RewardedInterstitialAd* raw = ad.get();
            auto unsubscribe = [raw](const void* key) {
                raw->onAdFailedToPresentFullScreenContent.Remove(key);
                raw->onAdDidPresentFullScreenContent.Remove(key);
                raw->onAdDidDismissFullScreenContent.Remove(key);
                raw->onPaidEvent.Remove(key);
            };
            ad->onAdFailedToPresentFullScreenContent.Add(me, [self, unsubscribe](const std::string&) {
                MobAdsNetwork* m = self.get();
                if (!m) return;
                unsubscribe(m);
                Log::Write("Rewarded interstitial ad has failed to present.");
            });
            ad->onAdDidPresentFullScreenContent.Add(
                me, [] { Log::Write("Rewarded interstitial ad has presented."); });
            ad->onAdDidDismissFullScreenContent.Add(me, [self, unsubscribe] {
                MobAdsNetwork* m = self.get();
                if (!m) return;
                unsubscribe(m);
                // Loading again also releases the dismissed ad, through
                // ForgetRewardedInterstitial.
                m->LoadRewardedInterstitialAd();
                Log::Write("Rewarded interstitial ad has dismissed presentation.");
            });
            ad->onPaidEvent.Add(me, [](const AdValue&) {
                Log::Write("Rewarded interstitial ad has received a paid event.");
            });
        });
}

void MobAdsNetwork::ShowRewardedInterstitialAd() {
    if (rewardedInterstitialAd) {
        rewardedInterstitialAd->Show([](const AdReward&) { Log::Write("Reward Interstitial"); });
        return;
    }
    Log::Write("Rewarded Interstitial ad is not ready yet");
    LoadRewardedInterstitialAd();
}

// ---------------------------------------------------------------- app-open

void MobAdsNetwork::ForgetAppOpen() {
    // Removes the handlers before Destroy, so that a late dismissal of the old ad cannot reset
    // isShowingAd or start a further load.
    if (!OpenAppAd) return;
    OpenAppAd->onAdDidDismissFullScreenContent.Remove(this);
    OpenAppAd->onAdFailedToPresentFullScreenContent.Remove(this);
    OpenAppAd->onAdDidPresentFullScreenContent.Remove(this);
    OpenAppAd->onAdDidRecordImpression.Remove(this);
    OpenAppAd->Destroy();
    OpenAppAd.reset();
}

void MobAdsNetwork::LoadAppOpenAd() {
    MobileAdsSdk* ads = sdk();
    if (!ads || !initialized) return;
    ForgetAppOpen();
    // Works like the request number of the rewarded interstitial: only the answer to the latest
    // load is kept.
    const int request = ++appOpenRequest_;
    Handle<MobAdsNetwork> self(this);
    ads->LoadAppOpenAd(AppOpenId, ScreenOrientation::Portrait, AdRequest{},
                       [self, request](std::shared_ptr<AppOpenAd> ad, const std::string& error) {
                           MobAdsNetwork* me = self.get();
                           if (!me || request != me->appOpenRequest_) {
                               if (ad) ad->Destroy();
                               return;
                           }
                           if (!ad || !error.empty()) {
                               Log::Write("Failed to load the ad. (reason: " + error + ")");
                               return;
                           }
                           me->ForgetAppOpen();
                           me->OpenAppAd = ad;
                           ad->onAdDidDismissFullScreenContent.Add(me, [self] {
                               MobAdsNetwork* m = self.get();
                               if (!m) return;
                               Log::Write("Closed app open ad");
                               // Cleared before the next load, since ShowAppOpenAd and the other
                               // full-screen checks refuse to show anything while it is true.
                               m->isShowingAd = false;
                               m->LoadAppOpenAd();
                           });
                           ad->onAdFailedToPresentFullScreenContent.Add(
                               me, [self](const std::string& message) {
                                   if (MobAdsNetwork* m = self.get()) m->isShowingAd = false;
                                   Log::Write("Failed to present the ad (reason: " + message + ")");
                               });
                           ad->onAdDidPresentFullScreenContent.Add(me, [self] {
                               MobAdsNetwork* m = self.get();
                               if (!m) return;
                               Log::Write("Displayed app open ad");
                               m->isShowingAd = true;
                           });
                           ad->onAdDidRecordImpression.Add(me, [] { Log::Write("Recorded ad impression"); });
                           // Taken from the same SDK clock that IsAppOpenAdAvailable reads, so the
                           // difference is a true age in seconds.
                           if (MobileAdsSdk* s = me->sdk()) me->loadTime = s->NowUtcSeconds();
                       });
}

bool MobAdsNetwork::IsAppOpenAdAvailable() const {
    const MobileAdsSdk* ads = sdk();
    // The limit is exclusive. An ad loaded at second 1000 is available up to, but not at, second
    // 15400, when its age reaches 14400. Without an SDK there is no clock to compare with, and the
    // ad counts as unavailable.
    return OpenAppAd && ads && ads->NowUtcSeconds() - loadTime < kAppOpenLifetime;
}

void MobAdsNetwork::ShowAppOpenAd() {
    // Availability is tested first, which also guarantees that OpenAppAd is set before it is used.
    if (IsAppOpenAdAvailable() && !isShowingAd) OpenAppAd->Show();
}

// ---------------------------------------------------------------- native

void MobAdsNetwork::RequestNativeAd() {
    MobileAdsSdk* ads = sdk();
    if (!ads || !initialized) return;
    // An earlier loader loses its handlers before it is destroyed, so a late answer from it cannot
    // overwrite the ad of the new request.
    if (nativeLoader_) {
        nativeLoader_->onNativeAdLoaded.Remove(this);
        nativeLoader_->onAdFailedToLoad.Remove(this);
        nativeLoader_->Destroy();
    }
    nativeLoader_ = ads->CreateNativeAdLoader(NativeId);
    Handle<MobAdsNetwork> self(this);
    // The SDK may call these off the main loop: they only store and flag.
    nativeLoader_->onNativeAdLoaded.Add(this, [self](std::shared_ptr<NativeAd> ad) {
        MobAdsNetwork* me = self.get();
        if (!me) return;
        Log::Write("Native ad loaded.");
        me->nativeAd = std::move(ad);
        me->nativeAdLoaded = true;
    });
    nativeLoader_->onAdFailedToLoad.Add(this, [self](const std::string& message) {
        MobAdsNetwork* me = self.get();
        if (!me) return;
        Log::Write("Native ad failed to load: " + message);
        // Without fill, asking again at once would ask for the whole run; wait first.
        if (Reachable() && me->initialized && !me->nativeRetryWaiting_) {
            // Marks the one waiting retry, so that several failure reports in a row start a single
            // sequence.
            me->nativeRetryWaiting_ = true;
            me->StartSequence(me->RetryNativeAd());
        }
    });
    nativeLoader_->LoadAd(AdRequest{});
}

Sequence MobAdsNetwork::RetryNativeAd() {
    co_await WaitReal(kRetrySeconds);
    // Cleared before asking again; if that request fails too, its failure handler must be able to
    // start the next wait.
    nativeRetryWaiting_ = false;
    RequestNativeAd();
}

// Copies the stored ad into the panel. The flag is lowered first, so each loaded ad is filled in
// once and not on every frame. Parts of the panel that are not assigned are skipped.
void MobAdsNetwork::FillNativePanel() {
    nativeAdLoaded = false;
    if (!nativeAd) return;
    if (UiRawImage* icon = adIcon.get()) icon->texture = nativeAd->GetIconTexture();
    if (UiRawImage* logo = adChoices.get()) logo->texture = nativeAd->GetAdChoicesLogoTexture();
    if (UiText* t = adHeadline.get()) t->text = nativeAd->GetHeadlineText();
    if (UiText* t = adAdvertiser.get()) t->text = nativeAd->GetAdvertiserText();
    if (UiText* t = adCallToAction.get()) t->text = nativeAd->GetCallToActionText();
    // Turns a handle to a UI component into a handle to its scene object, for images and texts
    // alike. An unset handle gives an empty one, which avoids dereferencing a missing part.
    auto objectOf = [](const auto& h) -> Handle<SceneObject> {
        return h ? Handle<SceneObject>(&h->object()) : Handle<SceneObject>();
    };
    // Tells the ad which scene object displays each of its assets, using the same five parts that
    // were filled above.
    nativeAd->Register(NativeAdAsset::Icon, objectOf(adIcon));
    nativeAd->Register(NativeAdAsset::AdChoicesLogo, objectOf(adChoices));
    nativeAd->Register(NativeAdAsset::Headline, objectOf(adHeadline));
    nativeAd->Register(NativeAdAsset::CallToAction, objectOf(adCallToAction));
    nativeAd->Register(NativeAdAsset::Advertiser, objectOf(adAdvertiser));
    // Activated last, so that the panel appears with its content already in place.
    if (SceneObject* panel = adNativePanel.get()) panel->SetActive(true);
}

// Switches the canvas only. The panel inside has its own active state, set by FillNativePanel, so
// enabling the canvas before an ad has loaded does not reveal an empty panel.
void MobAdsNetwork::ShowNativeAd() {
    if (UiCanvas* canvas = nativeAdCanvas.get()) canvas->SetEnabled(true);
}

void MobAdsNetwork::HideNativeAd() {
    if (UiCanvas* canvas = nativeAdCanvas.get()) canvas->SetEnabled(false);
}

}  // namespace sv
