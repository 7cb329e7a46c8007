#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sv {

class TypeBuilder;
class UiText;

// The ad demo scene's controls: asks the ad service for a banner, an interstitial and a
// rewarded video, and counts what the rewarded requests reported back.
class AdsDemoScript : public Component {
public:
    Handle<UiText> rewardsText;  // shows the counts
    int rewardsReceived = 0;
    int rewardFailures = 0;

    // Shows the top banner / an interstitial / a rewarded video.
    void AskBanner();
    void AskInterstitial();
    void AskRewarded();

    static void Reflect(TypeBuilder& t);

private:
    void ShowCounts();
};

}  // namespace sv
