#pragma once
#include <map>
#include <memory>

#include "sdk/MobileAdsSdk.h"

namespace sv {

class SimulatedAdNetwork;

// The primary SDK of the desktop build: it answers from the simulated network after the
// delays of its settings, fills as often as its fill rate says, draws its ads with the game's
// UI and refuses any request that is not child-directed.
class SimulatedMobileAds : public MobileAdsSdk {
public:
    explicit SimulatedMobileAds(SimulatedAdNetwork& network);

    void Initialize(const AdAudience& audience, std::function<void()> onComplete) override;
    void SetiOSAppPauseOnBackground(bool) override {}
    double NowUtcSeconds() const override;
    void Perform(AdObject& ad, AdOp op, const AdRequest* request) override;
    void Created(const std::shared_ptr<AdObject>& ad) override;

private:
    void Load(AdObject& ad);
    void Show(AdObject& ad);
    std::shared_ptr<AdObject> Find(int serial) const;

    SimulatedAdNetwork& network_;
    std::map<int, std::weak_ptr<AdObject>> ads_;
};

}  // namespace sv
