/*
 * Carries out the primary SDK's ad operations on the simulated network: Perform picks the
 * operation, the network's delay or panel answers later, and the answer reaches the ad through its
 * Report calls. An ad must pass through Created first, because both Show and the delayed part of
 * Load look it up by serial in ads_. Find gives nothing for an ad that is freed or destroyed, so
 * late answers to it are dropped. The map and the panel callbacks hold weak pointers, so a pending
 * answer never keeps an ad alive.
 */
#include "sdk/SimulatedMobileAds.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "sdk/SimulatedAdNetwork.h"

namespace sv {

namespace {
constexpr double kEpoch = 1.7e9;  // the simulated clock's start: a fixed UTC date, never the wall clock
}

SimulatedMobileAds::SimulatedMobileAds(SimulatedAdNetwork& network) : network_(network) {}

double SimulatedMobileAds::NowUtcSeconds() const {
    // Time moves with the network's clock, so runs can be repeated: when now() is 10, this gives
    // 1,700,000,010.
    return kEpoch + network_.now();
}

// A refused audience is logged and onComplete is not called, so a caller waiting for it stays
// waiting.
void SimulatedMobileAds::Initialize(const AdAudience& audience, std::function<void()> onComplete) {
    if (!audience.IsChildDirected()) {
        Log::Write("Simulated ads: initialization refused: the audience is not child-directed");
        return;
    }
    network_.After(network_.settings().initializationDelay, std::move(onComplete));
}

void SimulatedMobileAds::Created(const std::shared_ptr<AdObject>& ad) {
    // The weak pointer leaves ownership with whoever holds the ad; a strong one here would stop
    // lock() in Find from ever noticing that the ad was let go.
    ads_[ad->serial()] = ad;
}

std::shared_ptr<AdObject> SimulatedMobileAds::Find(int serial) const {
    auto it = ads_.find(serial);
    if (it == ads_.end()) return nullptr;
    auto ad = it->second.lock();
    // An ad can be destroyed while someone still holds a pointer to it, so a successful lock()
    // alone is not enough.
    return ad && !ad->destroyed() ? ad : nullptr;
}

void SimulatedMobileAds::Perform(AdObject& ad, AdOp op, const AdRequest* request) {
    switch (op) {
        case AdOp::Load:
            // A missing request is treated like one that is not child-directed. The refusal goes
            // to the log and the ad gets no load report.
            if (!request || !request->audience.IsChildDirected()) {
                Log::Write("Simulated ads: " + ad.label() + " refused: the request is not child-directed");
                return;
            }
            Load(ad);
            return;
        case AdOp::Show:
            Show(ad);
            return;
        case AdOp::Hide:
            if (ad.format() == AdFormat::Banner) network_.SetBanner(ad.label(), false, true);
            return;
        // A banner is the one format with something on screen to take away here. For the others,
        // Find drops their late load answers once destroyed() is true.
        case AdOp::Destroy:
            if (ad.format() == AdFormat::Banner) network_.SetBanner(ad.label(), false, true);
            return;
    }
}

void SimulatedMobileAds::Load(AdObject& ad) {
    // The delayed answer carries the serial instead of a reference, because `ad` may be gone by
    // the time it runs.
    const int serial = ad.serial();
    network_.After(network_.settings().loadDelay, [this, serial] {
        std::shared_ptr<AdObject> a = Find(serial);
        if (!a) return;  // thrown away before the answer came
        // Asked after Find, so an ad thrown away during the delay takes no fill decision from the
        // loads that follow it.
        const bool fills = network_.NextLoadFills(false);
        const std::string noFill = "No fill (simulated)";
        switch (a->format()) {
            case AdFormat::Banner: {
                auto banner = std::static_pointer_cast<BannerView>(a);
                if (!fills) return banner->ReportLoadFailed(noFill);
                // destroyed() and wantedVisible() are read after this report, so a destroy or hide
                // made while it runs is respected and the banner does not appear regardless.
                banner->ReportLoaded();
                // A loaded view is on screen unless the game hid it.
                if (!banner->destroyed())
                    network_.SetBanner(
                        banner->label(), banner->wantedVisible(),
                        banner->position() == AdPosition::Top || banner->position() == AdPosition::TopLeft);
                return;
            }
            case AdFormat::Interstitial:
                return fills ? std::static_pointer_cast<InterstitialAd>(a)->ReportLoaded()
                             : std::static_pointer_cast<InterstitialAd>(a)->ReportLoadFailed(noFill);
            case AdFormat::Rewarded:
                return fills ? std::static_pointer_cast<RewardedAd>(a)->ReportLoaded()
                             : std::static_pointer_cast<RewardedAd>(a)->ReportLoadFailed(noFill);
            case AdFormat::RewardedInterstitial:
                return fills ? std::static_pointer_cast<RewardedInterstitialAd>(a)->ReportLoaded()
                             : std::static_pointer_cast<RewardedInterstitialAd>(a)->ReportLoadFailed(noFill);
            case AdFormat::AppOpen:
                return fills ? std::static_pointer_cast<AppOpenAd>(a)->ReportLoaded()
                             : std::static_pointer_cast<AppOpenAd>(a)->ReportLoadFailed(noFill);
            case AdFormat::Native: {
                auto loader = std::static_pointer_cast<NativeAdLoader>(a);
                if (!fills) return loader->ReportLoadFailed(noFill);
                auto native = std::make_shared<NativeAd>(
                    NativeAd::Content{nullptr, nullptr, "The fire truck is waiting in the Garage", "Play",
                                      "Sirenville", "sirenville://scene/Garage-Scene"});
                native->openLink = [](const std::string& url) {
                    Log::Write("Simulated ad: " + url + " (a simulated link opens nothing)");
                };
                // The callback below is stored in the native ad itself. Capturing the shared
                // pointer there would make the ad own itself, and it would never be freed.
                std::weak_ptr<NativeAd> weak = native;
                native->onRegistered = [weak](NativeAdAsset, Handle<SceneObject> object) {
                    // A tap on any registered part of the panel is a tap on the ad.
                    if (UiButton* button = object ? object->GetComponent<UiButton>() : nullptr)
                        button->onClick.Add([weak] {
                            // The button can outlive the ad; a tap after the ad is gone does
                            // nothing.
                            if (auto ad = weak.lock()) ad->ReportClicked();
                        });
                };
                // Reported last, with both callbacks already set, so parts registered while the
                // report runs get their click handlers too.
                loader->ReportLoaded(native);
                return;
            }
        }
    });
}

void SimulatedMobileAds::Show(AdObject& ad) {
    // Turns the reference into a shared pointer that keeps the ad alive through this call, and
    // stops here for one that is destroyed or was never passed to Created.
    std::shared_ptr<AdObject> a = Find(ad.serial());
    if (!a) return;
    std::weak_ptr<AdObject> weak = a;
    using Kind = SimulatedAdNetwork::PanelKind;
    switch (a->format()) {
        case AdFormat::Banner: {
            auto banner = std::static_pointer_cast<BannerView>(a);
            // Showing a banner that has not loaded draws nothing now; the answer in Load draws it
            // later if wantedVisible() is true by then.
            if (banner->IsLoaded())
                network_.SetBanner(
                    banner->label(), true,
                    banner->position() == AdPosition::Top || banner->position() == AdPosition::TopLeft);
            return;
        }
        case AdFormat::Interstitial: {
            // An interstitial that is not loaded, or whose panel is refused below, gives no report
            // at all, unlike the rewarded video, which reports a failure in both cases.
            if (!a->IsLoaded()) return;
            SimulatedAdNetwork::PanelCallbacks cb;
            cb.closed = [weak](bool) {
                if (auto x = weak.lock()) std::static_pointer_cast<InterstitialAd>(x)->ReportClosed();
            };
            if (network_.ShowPanel(Kind::Interstitial, std::move(cb)))
                std::static_pointer_cast<InterstitialAd>(a)->ReportOpening();
            return;
        }
        case AdFormat::Rewarded: {
            auto video = std::static_pointer_cast<RewardedAd>(a);
            if (!video->IsLoaded()) return video->ReportFailedToShow("The ad is not ready (simulated)");
            SimulatedAdNetwork::PanelCallbacks cb;
            // The reward and the closing are separate callbacks, so the ad learns of an earned
            // reward independently of how the panel ends.
            cb.rewarded = [weak] {
                if (auto x = weak.lock()) std::static_pointer_cast<RewardedAd>(x)->ReportEarnedReward({});
            };
            cb.closed = [weak](bool) {
                if (auto x = weak.lock()) std::static_pointer_cast<RewardedAd>(x)->ReportClosed();
            };
            cb.dropped = [weak] {
                // The locked pointer `x` covers both reports: should the game let go of the ad
                // while handling the failure, it still exists for the closing that follows.
                if (auto x = weak.lock()) {
                    std::static_pointer_cast<RewardedAd>(x)->ReportFailedToShow(
                        "Connection lost (simulated)");
                    std::static_pointer_cast<RewardedAd>(x)->ReportClosed();
                }
            };
            // ShowPanel returns false when it does not take the panel, so opening is reported only
            // for one that was accepted.
            if (network_.ShowPanel(Kind::Rewarded, std::move(cb)))
                video->ReportOpening();
            else
                video->ReportFailedToShow("Another ad is showing (simulated)");
            return;
        }
        case AdFormat::RewardedInterstitial: {
            auto ri = std::static_pointer_cast<RewardedInterstitialAd>(a);
            SimulatedAdNetwork::PanelCallbacks cb;
            cb.rewarded = [weak] {
                if (auto x = weak.lock())
                    std::static_pointer_cast<RewardedInterstitialAd>(x)->ReportEarnedReward({});
            };
            cb.closed = [weak](bool) {
                if (auto x = weak.lock())
                    std::static_pointer_cast<RewardedInterstitialAd>(x)->ReportDismissed();
            };
            // A drop is told here as a single failed presentation, with no dismissal after it,
            // while the rewarded video reports a failure and then a closing.
            cb.dropped = [weak] {
                if (auto x = weak.lock())
                    std::static_pointer_cast<RewardedInterstitialAd>(x)->ReportFailedToPresent(
                        "Connection lost");
            };
            // This format has no panel kind of its own here and plays the rewarded video's.
            if (network_.ShowPanel(Kind::Rewarded, std::move(cb)))
                ri->ReportPresented();
            else
                ri->ReportFailedToPresent("Another ad is showing (simulated)");
            return;
        }
        case AdFormat::AppOpen: {
            auto open = std::static_pointer_cast<AppOpenAd>(a);
            SimulatedAdNetwork::PanelCallbacks cb;
            cb.closed = [weak](bool) {
                if (auto x = weak.lock()) std::static_pointer_cast<AppOpenAd>(x)->ReportDismissed();
            };
            // The impression follows the presentation, and both wait for the panel to be accepted;
            // a refused one yields a single failure report.
            if (network_.ShowPanel(Kind::AppOpen, std::move(cb))) {
                open->ReportPresented();
                open->ReportImpression();
            } else {
                open->ReportFailedToPresent("Another ad is showing (simulated)");
            }
            return;
        }
        // Native ads need no panel: Load hands their content to the game, and taps come in through
        // the objects registered for it.
        case AdFormat::Native:
            return;
    }
}

}  // namespace sv
