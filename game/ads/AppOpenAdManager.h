#pragma once
#include <memory>
#include <string>

#include "engine/core/ProgramState.h"

namespace sv {

class AppOpenAd;

// A small app-open ad loader of its own, made on first use and kept for the whole run: it
// loads one app-open ad and shows it on request while it is less than four hours old.
class AppOpenAdManager : public std::enable_shared_from_this<AppOpenAdManager> {
public:
    static constexpr double kLifetime = 4 * 3600.0;  // seconds an ad stays usable

    // The app-open ad unit (the simulated network's own).
    std::string AD_UNIT_ID = "sim-app-open-demo";
    std::shared_ptr<AppOpenAd> ad;
    bool isShowingAd = false;
    double loadTime = 0.0;  // seconds since 1970 UTC, by the SDK's clock

    // The one loader, made on first use.
    static AppOpenAdManager& Instance();
    // An ad is stored and is less than four hours old.
    bool IsAdAvailable() const;
    // Asks the SDK for an app-open ad (after consent).
    void LoadAd();
    // Shows the ad when one is available and none is showing.
    void ShowAdIfAvailable();

    static void ResetStatics();
    static ProgramState::Fields ReadStatics();

private:
    void Forget();
    static inline std::shared_ptr<AppOpenAdManager> instance_;
};

}  // namespace sv
