#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "sdk/AdObject.h"
#include "sdk/NativeAd.h"

namespace sv {

// Loads native ads for one ad unit; each load answers with an ad or an error text.
class NativeAdLoader : public AdObject {
public:
    NativeAdLoader(MobileAdsSdk& sdk, std::string unitId, int serial);

    Event<std::shared_ptr<NativeAd>> onNativeAdLoaded;
    Event<std::string> onAdFailedToLoad;

    void LoadAd(const AdRequest& request);
    void Destroy();

    // ---- SDK side
    void ReportLoaded(std::shared_ptr<NativeAd> ad);
    void ReportLoadFailed(const std::string& message);
};

}  // namespace sv
