#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "sdk/AdObject.h"
#include "sdk/AdReward.h"

namespace sv {

// Screen orientations an app-open ad is made for.
enum class ScreenOrientation { Portrait, Landscape };

// An app-open ad of the primary SDK, loaded through MobileAdsSdk::LoadAppOpenAd, whose
// callback hands the ad over (or an error text and no ad).
class AppOpenAd : public AdObject, public std::enable_shared_from_this<AppOpenAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::string error)>;
    AppOpenAd(MobileAdsSdk& sdk, std::string unitId, ScreenOrientation orientation, int serial,
              LoadCallback onLoad);

    Event<> onAdDidDismissFullScreenContent;
    Event<std::string> onAdFailedToPresentFullScreenContent;
    Event<> onAdDidPresentFullScreenContent;
    Event<> onAdDidRecordImpression;
    Event<AdValue> onPaidEvent;

    ScreenOrientation orientation() const { return orientation_; }
    void Show();
    void Destroy();

    // ---- SDK side
    void StartLoad(const AdRequest& request);
    void ReportLoaded();
    void ReportLoadFailed(const std::string& message);
    void ReportPresented();
    void ReportImpression();
    void ReportFailedToPresent(const std::string& message);
    void ReportDismissed();
    void ReportPaid(const AdValue& value);

private:
    ScreenOrientation orientation_;
    LoadCallback onLoad_;
};

}  // namespace sv
