#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "sdk/AdObject.h"
#include "sdk/AdReward.h"

namespace sv {

// A rewarded interstitial of the primary SDK. It is loaded through
// MobileAdsSdk::LoadRewardedInterstitialAd, whose callback hands the ad over once it loaded
// (or an error text and no ad).
class RewardedInterstitialAd : public AdObject, public std::enable_shared_from_this<RewardedInterstitialAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, std::string error)>;
    RewardedInterstitialAd(MobileAdsSdk& sdk, std::string unitId, int serial, LoadCallback onLoad);

    Event<std::string> onAdFailedToPresentFullScreenContent;
    Event<> onAdDidPresentFullScreenContent;
    Event<> onAdDidDismissFullScreenContent;
    Event<AdValue> onPaidEvent;

    // Shows it; `onReward` runs when the child earned the reward.
    void Show(std::function<void(AdReward)> onReward);
    void Destroy();

    // ---- SDK side
    // Starts the load (the SDK's Load call does this once).
    void StartLoad(const AdRequest& request);
    void ReportLoaded();
    void ReportLoadFailed(const std::string& message);
    void ReportPresented();
    void ReportFailedToPresent(const std::string& message);
    void ReportEarnedReward(const AdReward& reward);
    void ReportDismissed();
    void ReportPaid(const AdValue& value);

private:
    LoadCallback onLoad_;
    std::function<void(AdReward)> onReward_;
};

}  // namespace sv
