#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"
#include "game/ads/RewardCallbacks.h"

namespace sv {

class TypeBuilder;
class KelvoSdk;

// The second ad network, the primary service's fallback: it starts its SDK (once a parent
// has consented), loads a banner, an interstitial and a rewarded placement, reloads each
// full-screen placement as it starts showing, stops the game's time while a full-screen ad
// covers it, and reports a rewarded view watched to the end to the caller's success
// callback. One per run: it survives scene changes, and a later copy destroys itself.
class KelvoAdsManager : public Component {
public:
    // ---- settings (scene data)
    bool _testMode = true;
    std::string _androidGameId = "sim-game-android";
    std::string _iOSGameId = "sim-game-ios";
    bool BannerUsed = true;
    std::string _androidBannerId = "Banner_Android";
    std::string _iOSBannerId = "Banner_iOS";
    bool IntersitialUsed = true;
    std::string _androidInterstitialId = "Interstitial_Android";
    std::string _iOSInterstitialId = "Interstitial_iOS";
    bool RewardedAdUsed = true;
    std::string _androidRewardedId = "Rewarded_Android";
    std::string _iOSRewardedId = "Rewarded_iOS";

    // ---- program-wide
    static inline Handle<KelvoAdsManager> instance;

    // ---- run-time state: the identifiers in use
    std::string _gameId;
    std::string _bannerAdUnitId;
    std::string _interstitialAdUnitId;
    std::string _rewardedAdUnitId;

    // Starts the SDK (once, after consent).
    void InitializeAds();
    // Loads every placement its flag enables / one placement.
    void LoadAds();
    void LoadBannerAd();
    void LoadInterstitial();
    void LoadRewardedAd();
    // Shows the interstitial placement.
    void ShowInterstitial();
    // Shows the rewarded placement; `success` runs once (from the next frame) when it was
    // watched to the end, `fail` when it could not be shown or stopped. With `caller` given,
    // neither runs once that component is gone.
    void ShowRewardedAd(std::function<void()> success, std::function<void()> fail,
                        Handle<Component> caller = {});
    // Shows the rewarded placement for a request the primary service handed over.
    void TakeRewardedRequest(RewardCallbacks request);
    // The banner placement.
    void ShowBanner();
    void HideBanner();
    // True from a full-screen placement's start until it completes or fails.
    bool IsShowing() const { return !showingPlacement_.empty(); }

    static void ResetStatics();
    static ProgramState::Fields ReadStatics();
    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void BeforeFirstFrame() override;
    void EveryFrame() override;
    void AtDestruction() override;

private:
    enum class RewardedState { None, Asked, Showing };
    KelvoSdk* sdk() const;
    void ChooseIdentifiers();
    void Load(const std::string& placementId);
    void Show(const std::string& placementId);
    void OnLoadFailed(const std::string& placementId);
    void OnShowStarted(const std::string& placementId);
    void OnShowCompleted(const std::string& placementId, bool watchedToEnd);
    void OnShowFailed(const std::string& placementId);

    bool duplicate_ = false;
    bool initializeRequested_ = false;
    RewardCallbacks rewarded_;  // successAction and failAction of the last rewarded request
    RewardedState rewardedState_ = RewardedState::None;
    std::string showingPlacement_;          // the full-screen placement on screen, if any
    bool frozeTime_ = false;                // this network set the time scale to 0
    std::vector<RewardCallbacks> refused_;  // requests turned away, told so from the next frame
};

}  // namespace sv
