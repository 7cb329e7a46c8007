#pragma once
#include <map>
#include <string>

#include "sdk/KelvoSdk.h"

namespace sv {

class SimulatedAdNetwork;

// The second SDK of the desktop build, answered by the simulated network: placements named
// "...Rewarded..." play the rewarded panel, the others the interstitial panel.
class SimulatedKelvoAds : public KelvoSdk {
public:
    explicit SimulatedKelvoAds(SimulatedAdNetwork& network);

    bool isInitialized() const override { return initialized_; }
    bool isSupported() const override { return true; }
    void Initialize(const std::string& gameId, bool testMode, const AdAudience& audience,
                    KelvoInitializationListener listener) override;
    void Load(const std::string& placementId, const AdAudience& audience,
              KelvoLoadListener listener) override;
    void Show(const std::string& placementId, KelvoShowListener listener) override;
    void BannerLoad(const std::string& placementId, const AdAudience& audience,
                    KelvoBannerLoadOptions options) override;
    void BannerShow(const std::string& placementId, KelvoBannerShowOptions options) override;
    void BannerHide(bool destroy) override;

private:
    SimulatedAdNetwork& network_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::map<std::string, bool, std::less<>> loaded_;
    bool bannerLoaded_ = false;
};

}  // namespace sv
