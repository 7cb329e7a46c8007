#pragma once
#include <string>

#include "engine/core/Event.h"
#include "sdk/AdObject.h"

namespace sv {

// A full-screen interstitial of the primary SDK: loaded ahead, shown once.
class InterstitialAd : public AdObject {
public:
    InterstitialAd(MobileAdsSdk& sdk, std::string unitId, int serial);

    Event<> onAdLoaded;
    Event<std::string> onAdFailedToLoad;  // the SDK's error text
    Event<> onAdOpening;
    Event<> onAdClosed;

    // Loads the ad with `request`.
    void LoadAd(const AdRequest& request);
    // Shows it over the game (only a loaded ad shows; the SDK ignores others).
    void Show();
    void Destroy();

    // ---- SDK side
    void ReportLoaded();
    void ReportLoadFailed(const std::string& message);
    // It covers the game now (it is spent: no longer loaded).
    void ReportOpening();
    void ReportClosed();
};

}  // namespace sv
