#pragma once
#include <string>

#include "engine/core/Event.h"
#include "sdk/AdObject.h"
#include "sdk/AdReward.h"

namespace sv {

// A rewarded video of the primary SDK: the reward is earned only when the video ran to its
// end; closing it early earns nothing.
class RewardedAd : public AdObject {
public:
    RewardedAd(MobileAdsSdk& sdk, std::string unitId, int serial);

    Event<> onAdLoaded;
    Event<std::string> onAdFailedToLoad;
    Event<> onAdOpening;
    Event<std::string> onAdFailedToShow;
    Event<AdReward> onUserEarnedReward;
    Event<> onAdClosed;

    void LoadAd(const AdRequest& request);
    void Show();
    void Destroy();

    // ---- SDK side
    void ReportLoaded();
    void ReportLoadFailed(const std::string& message);
    void ReportOpening();
    void ReportFailedToShow(const std::string& message);
    // Raised at most once per showing, however often the implementation reports it.
    void ReportEarnedReward(const AdReward& reward);
    void ReportClosed();

private:
    bool rewarded_ = false;  // this showing has earned its reward
};

}  // namespace sv
