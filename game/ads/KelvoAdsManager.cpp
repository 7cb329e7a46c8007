/*
 * Drives the fallback network through listeners: initialization, once complete, loads the enabled
 * placements, and a show reports its start, its end or its failure back to the On... methods.
 * Those keep showingPlacement_, the time scale and the rewarded request's state in step. A
 * rewarded request goes from Asked to Showing to None, and whatever ends it moves the state to
 * None so that it is not answered twice. Answers are queued and then delivered from EveryFrame
 * rather than inside an SDK callback.
 */
#include "game/ads/KelvoAdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdConsent.h"
#include "game/ads/MobAdsNetwork.h"
#include "sdk/KelvoSdk.h"

namespace sv {

SV_REGISTER_COMPONENT(KelvoAdsManager);
SV_REGISTER_PROGRAM_STATE(KelvoAdsManager);

void KelvoAdsManager::Reflect(TypeBuilder& t) {
    t.Field("_testMode", &KelvoAdsManager::_testMode)
        .Field("_androidGameId", &KelvoAdsManager::_androidGameId)
        .Field("_iOSGameId", &KelvoAdsManager::_iOSGameId)
        .Field("BannerUsed", &KelvoAdsManager::BannerUsed)
        .Field("_androidBannerId", &KelvoAdsManager::_androidBannerId)
        .Field("_iOSBannerId", &KelvoAdsManager::_iOSBannerId)
        .Field("IntersitialUsed", &KelvoAdsManager::IntersitialUsed)
        .Field("_androidInterstitialId", &KelvoAdsManager::_androidInterstitialId)
        .Field("_iOSInterstitialId", &KelvoAdsManager::_iOSInterstitialId)
        .Field("RewardedAdUsed", &KelvoAdsManager::RewardedAdUsed)
        .Field("_androidRewardedId", &KelvoAdsManager::_androidRewardedId)
        .Field("_iOSRewardedId", &KelvoAdsManager::_iOSRewardedId);
    t.Method("InitializeAds", &KelvoAdsManager::InitializeAds)
        .Method("LoadAds", &KelvoAdsManager::LoadAds)
        .Method("ShowInterstitial", &KelvoAdsManager::ShowInterstitial)
        .Method("ShowBanner", &KelvoAdsManager::ShowBanner)
        .Method("HideBanner", &KelvoAdsManager::HideBanner);
}

void KelvoAdsManager::ResetStatics() {
    instance.reset();
}

ProgramState::Fields KelvoAdsManager::ReadStatics() {
    ProgramState::Fields f{{"instance", Value(Handle<Component>(instance))}};
    // The showing field is listed only while an instance exists.
    if (const KelvoAdsManager* k = instance.get()) f.emplace_back("showing", k->showingPlacement_);
    return f;
}

KelvoSdk* KelvoAdsManager::sdk() const {
    return KelvoSdk::current();
}

// ---------------------------------------------------------------- lifecycle

void KelvoAdsManager::AtCreation() {
    // A later copy marks itself before asking for its destruction, because its other lifecycle
    // methods may still run. They test duplicate_ and leave the first instance, the SDK and the
    // time scale alone.
    if (instance && instance.get() != this) {
        duplicate_ = true;
        object().engine().Destroy(&object());
        return;
    }
    object().KeepAcrossScenes();
    instance = this;
    ChooseIdentifiers();
}

void KelvoAdsManager::ChooseIdentifiers() {
    // Every identifier follows the platform: an iOS build asking for Android placements
    // would get no fallback ads at all.
    const bool ios = Platform::current()->kind() == PlatformKind::IOS;
    _bannerAdUnitId = ios ? _iOSBannerId : _androidBannerId;
    _interstitialAdUnitId = ios ? _iOSInterstitialId : _androidInterstitialId;
    _rewardedAdUnitId = ios ? _iOSRewardedId : _androidRewardedId;
}

// Without stored consent this call only logs and returns. AdsScript calls InitializeAds again once
// consent is given.
void KelvoAdsManager::BeforeFirstFrame() {
    if (!duplicate_) InitializeAds();
}

void KelvoAdsManager::EveryFrame() {
    if (duplicate_) return;
    rewarded_.Deliver();
    // The list is moved out before delivery, because a callback may ask for another video and be
    // refused, which would grow refused_ during the loop. Such a new refusal waits for the next
    // frame.
    std::vector<RewardCallbacks> refused = std::move(refused_);
    refused_.clear();
    for (RewardCallbacks& r : refused) r.Deliver();
}

void KelvoAdsManager::AtDestruction() {
    if (duplicate_) return;
    if (instance.get() == this) instance.reset();
    // Time must not stay frozen for an ad whose manager is gone.
    if (frozeTime_) Time::SetTimeScale(1.f);
    // A request still pending is dropped without an answer.
    rewarded_.Clear();
}

// ---------------------------------------------------------------- set-up and loads

void KelvoAdsManager::InitializeAds() {
    // The game id is chosen here, apart from the placement ids, and is set even when one of the
    // checks below ends the call.
    _gameId = Platform::current()->kind() == PlatformKind::IOS ? _iOSGameId : _androidGameId;
    if (duplicate_ || initializeRequested_) return;
    if (!AdConsent::Given()) {
        Log::Write("KelvoAdsManager: waiting for consent before starting ads");
        return;
    }
    KelvoSdk* kelvo = sdk();
    if (!kelvo || kelvo->isInitialized() || !kelvo->isSupported()) return;
    // Set before the SDK answers, so a second call during start-up does not initialize it again.
    // The returns above leave it false, so a call made before consent does not use up the attempt.
    initializeRequested_ = true;
    Handle<KelvoAdsManager> self(this);
    KelvoInitializationListener listener;
    // Loading hangs on this callback because the load methods return without doing anything until
    // the SDK is initialized.
    listener.complete = [self] {
        KelvoAdsManager* me = self.get();
        if (!me) return;
        Log::Write("Kelvo Ads initialization complete.");
        me->LoadAds();
    };
    listener.failed = [](KelvoInitializationError error, const std::string& message) {
        Log::Write(std::string("Kelvo Ads Initialization Failed: ") + KelvoInitializationErrorName(error) +
                   " - " + message);
    };
    kelvo->Initialize(_gameId, _testMode, AdAudience::ChildDirected(), std::move(listener));
}

void KelvoAdsManager::LoadAds() {
    if (BannerUsed) LoadBannerAd();
    if (IntersitialUsed) LoadInterstitial();
    if (RewardedAdUsed) LoadRewardedAd();
}

void KelvoAdsManager::LoadBannerAd() {
    KelvoSdk* kelvo = sdk();
    if (!kelvo || !kelvo->isInitialized()) return;
    KelvoBannerLoadOptions options;
    options.loaded = [] { Log::Write("Banner loaded"); };
    options.error = [](const std::string& message) { Log::Write("Banner Error: " + message); };
    kelvo->BannerLoad(_bannerAdUnitId, AdAudience::ChildDirected(), std::move(options));
}

void KelvoAdsManager::ShowBanner() {
    if (KelvoSdk* kelvo = sdk()) kelvo->BannerShow(_bannerAdUnitId, KelvoBannerShowOptions{});
}

void KelvoAdsManager::HideBanner() {
    if (KelvoSdk* kelvo = sdk()) kelvo->BannerHide(false);
}

void KelvoAdsManager::LoadInterstitial() {
    Load(_interstitialAdUnitId);
}

void KelvoAdsManager::LoadRewardedAd() {
    Load(_rewardedAdUnitId);
}

// Shared by both full-screen placements; the banner has its own SDK call. A failure is passed on
// with its placement id, so OnLoadFailed can tell a rewarded load from an interstitial one.
void KelvoAdsManager::Load(const std::string& placementId) {
    KelvoSdk* kelvo = sdk();
    if (!kelvo || !kelvo->isInitialized()) return;
    Handle<KelvoAdsManager> self(this);
    KelvoLoadListener listener;
    listener.loaded = [](const std::string& placement) { Log::Write("Ad Loaded: " + placement); };
    listener.failed = [self](const std::string& placement, KelvoLoadError error, const std::string& message) {
        Log::Write("Error loading Ad Unit " + placement + ": " + KelvoLoadErrorName(error) + " - " + message);
        if (KelvoAdsManager* me = self.get()) me->OnLoadFailed(placement);
    };
    kelvo->Load(placementId, AdAudience::ChildDirected(), std::move(listener));
}

void KelvoAdsManager::OnLoadFailed(const std::string& placementId) {
    // Only a rewarded request still waiting for its video hears of a failed load: an
    // interstitial's or a reload's failure is nobody's business, and a request is answered once.
    if (placementId == _rewardedAdUnitId && rewardedState_ == RewardedState::Asked) {
        // Leaving Asked first means that a failed show reported afterwards finds None and queues
        // no second failure.
        rewardedState_ = RewardedState::None;
        rewarded_.QueueFail();
    }
}

// ---------------------------------------------------------------- shows

void KelvoAdsManager::ShowInterstitial() {
    // Either network's ad blocks this one, so two full-screen ads do not overlap. The primary
    // network may be absent, and then only this one's state counts.
    const MobAdsNetwork* primary = MobAdsNetwork::instance.get();
    if (IsShowing() || (primary && primary->IsFullScreenAdShowing())) {
        Log::Write("KelvoAdsManager: a full-screen ad is showing; the interstitial is not shown");
        return;
    }
    Show(_interstitialAdUnitId);
}

void KelvoAdsManager::ShowRewardedAd(std::function<void()> success, std::function<void()> fail,
                                     Handle<Component> caller) {
    RewardCallbacks request;
    request.Set(std::move(success), std::move(fail), caller);
    TakeRewardedRequest(std::move(request));
}

// Takes over the callbacks and answers them later through EveryFrame. If a full-screen ad is up,
// the refused request goes to its own list, so rewarded_, which may belong to the video now
// showing, is not overwritten.
void KelvoAdsManager::TakeRewardedRequest(RewardCallbacks request) {
    const MobAdsNetwork* primary = MobAdsNetwork::instance.get();
    if (IsShowing() || (primary && primary->IsFullScreenAdShowing())) {
        Log::Write("KelvoAdsManager: a full-screen ad is showing; the rewarded video is not shown");
        request.QueueFail();
        refused_.push_back(std::move(request));
        return;
    }
    rewarded_ = std::move(request);
    rewardedState_ = RewardedState::Asked;
    // Show returns silently without an SDK, so the failure has to be queued here or the caller
    // would wait for an answer that does not come.
    if (!sdk()) {
        rewardedState_ = RewardedState::None;
        rewarded_.QueueFail();
        return;
    }
    Show(_rewardedAdUnitId);
}

// Each listener looks the manager up again through its handle, so a report that arrives after the
// manager is gone changes no state. A skipped show also arrives as completed; only the state
// COMPLETED counts as watched to the end.
void KelvoAdsManager::Show(const std::string& placementId) {
    KelvoSdk* kelvo = sdk();
    if (!kelvo) return;
    Handle<KelvoAdsManager> self(this);
    KelvoShowListener listener;
    listener.started = [self](const std::string& placement) {
        if (KelvoAdsManager* me = self.get()) me->OnShowStarted(placement);
    };
    listener.completed = [self](const std::string& placement, KelvoShowCompletionState state) {
        if (KelvoAdsManager* me = self.get())
            me->OnShowCompleted(placement, state == KelvoShowCompletionState::COMPLETED);
    };
    listener.failed = [self](const std::string& placement, KelvoShowError error, const std::string& message) {
        Log::Write("Error showing Ad Unit " + placement + ": " + KelvoShowErrorName(error) + " - " + message);
        if (KelvoAdsManager* me = self.get()) me->OnShowFailed(placement);
    };
    listener.clicked = [](const std::string&) {};
    kelvo->Show(placementId, std::move(listener));
}

// The next ad for the placement is requested as soon as this one starts, if its flag is on. From
// here until completion or failure IsShowing is true and game time stands still.
void KelvoAdsManager::OnShowStarted(const std::string& placementId) {
    if (placementId == _interstitialAdUnitId && IntersitialUsed) LoadInterstitial();
    if (placementId == _rewardedAdUnitId && RewardedAdUsed) LoadRewardedAd();
    if (placementId == _rewardedAdUnitId && rewardedState_ == RewardedState::Asked)
        rewardedState_ = RewardedState::Showing;
    showingPlacement_ = placementId;
    // Remembered so that AtDestruction restores the time scale only when this network stopped it.
    frozeTime_ = true;
    Time::SetTimeScale(0.f);
}

void KelvoAdsManager::OnShowCompleted(const std::string& placementId, bool watchedToEnd) {
    // A completion without a start (reported twice, or out of order) changes nothing.
    if (showingPlacement_ != placementId) return;
    showingPlacement_.clear();
    frozeTime_ = false;
    Time::SetTimeScale(1.f);
    // The game already runs again at this point. An interstitial ends here, as does a rewarded
    // video whose request is no longer in the Showing state.
    if (placementId != _rewardedAdUnitId || rewardedState_ != RewardedState::Showing) return;
    rewardedState_ = RewardedState::None;
    if (watchedToEnd) {
        Log::Write("Kelvo Ads Ad Completed");
        rewarded_.QueueSuccess();
    } else {
        // Skipped: the request is over, and no callback is owed.
        rewarded_.Clear();
    }
}

// Handles failures both before and after the start. A show that fails before starting never froze
// time, so only the request is answered. If the interstitial is on screen and the rewarded
// placement fails, the ids differ and time stays stopped for the interstitial.
void KelvoAdsManager::OnShowFailed(const std::string& placementId) {
    const bool wasShowing = showingPlacement_ == placementId;
    if (wasShowing) {
        // Stopped after it started (the network dropped mid-video): the game goes on.
        showingPlacement_.clear();
        frozeTime_ = false;
        Time::SetTimeScale(1.f);
    }
    // Asked and Showing both count here, as the caller is owed a failure in either case. With None
    // the request was already settled, for example by OnLoadFailed.
    if (placementId == _rewardedAdUnitId && rewardedState_ != RewardedState::None) {
        rewardedState_ = RewardedState::None;
        rewarded_.QueueFail();
    }
}

}  // namespace sv
