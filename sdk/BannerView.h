#pragma once
#include <string>

#include "engine/core/Event.h"
#include "sdk/AdObject.h"

namespace sv {

// Banner sizes: the standard strip and the medium rectangle.
enum class AdSize { Banner, MediumRectangle };
// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, BottomLeft };

// A banner view of the primary SDK: loaded once, then shown and hidden as the game asks.
class BannerView : public AdObject {
public:
    BannerView(MobileAdsSdk& sdk, std::string unitId, AdSize size, AdPosition position, int serial);

    Event<> onBannerAdLoaded;
    Event<std::string> onBannerAdLoadFailed;  // the SDK's error text
    Event<> onAdFullScreenContentOpened;      // the child tapped it and it covers the game
    Event<> onAdFullScreenContentClosed;

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // Shown unless hidden (a new view is shown once it has loaded).
    bool wantedVisible() const { return visible_; }

    // Loads the banner with `request`.
    void LoadAd(const AdRequest& request);
    // Shows / hides the view.
    void Show();
    void Hide();
    // Takes the view away for good.
    void Destroy();

    // ---- SDK side: the outcome of the load, and the child's tap opening / closing it.
    void ReportLoaded();
    void ReportLoadFailed(const std::string& message);
    void ReportOpened();
    void ReportClosed();

private:
    AdSize size_;
    AdPosition position_;
    bool visible_ = true;
};

}  // namespace sv
