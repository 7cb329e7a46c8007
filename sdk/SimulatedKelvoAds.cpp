/*
 * Answers the second SDK's calls with callbacks delayed by the simulated network and with its
 * panels and banner. A placement goes through Load, a delay and a fill decision before it is
 * marked in loaded_; Show needs that mark and a finished Initialize, and uses the mark up. The
 * delayed callbacks capture `this`, so this object must still exist when they run. A call that
 * carries an audience is refused at once, before anything is scheduled, unless that audience is
 * child-directed.
 */
#include "sdk/SimulatedKelvoAds.h"

#include "engine/core/Log.h"
#include "sdk/SimulatedAdNetwork.h"

namespace sv {

SimulatedKelvoAds::SimulatedKelvoAds(SimulatedAdNetwork& network) : network_(network) {}

void SimulatedKelvoAds::Initialize(const std::string&, bool, const AdAudience& audience,
                                   KelvoInitializationListener listener) {
    if (!audience.IsChildDirected()) {
        if (listener.failed)
            listener.failed(KelvoInitializationError::INVALID_ARGUMENT, "not child-directed");
        return;
    }
    // A repeated call during or after the start schedules nothing, and its listener hears nothing.
    // A refused audience leaves both flags false, so a later call with a child-directed one can
    // still start the SDK.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    network_.After(network_.settings().initializationDelay, [this, listener] {
        initializing_ = false;
        initialized_ = true;
        if (listener.complete) listener.complete();
    });
}

void SimulatedKelvoAds::Load(const std::string& placementId, const AdAudience& audience,
                             KelvoLoadListener listener) {
    if (!audience.IsChildDirected()) {
        if (listener.failed)
            listener.failed(placementId, KelvoLoadError::INVALID_ARGUMENT, "not child-directed");
        return;
    }
    network_.After(network_.settings().loadDelay, [this, placementId, listener] {
        // The fill is decided when the delay ends, not when Load is called. The mark is set before
        // the listener runs, so a listener can call Show from inside its answer.
        if (!network_.NextLoadFills(true)) {
            if (listener.failed) listener.failed(placementId, KelvoLoadError::NO_FILL, "No fill (simulated)");
            return;
        }
        loaded_[placementId] = true;
        if (listener.loaded) listener.loaded(placementId);
    });
}

void SimulatedKelvoAds::Show(const std::string& placementId, KelvoShowListener listener) {
    auto fail = [&](KelvoShowError e, const char* message) {
        if (listener.failed) listener.failed(placementId, e, message);
    };
    if (!initialized_) return fail(KelvoShowError::NOT_INITIALIZED, "not initialized (simulated)");
    if (!loaded_[placementId]) return fail(KelvoShowError::NOT_READY, "not ready (simulated)");
    // Checked before the mark is cleared, so an ad refused because of another panel stays loaded
    // for a later try.
    if (network_.panelShowing())
        return fail(KelvoShowError::ALREADY_SHOWING, "another ad is showing (simulated)");
    loaded_[placementId] = false;
    const bool rewarded = placementId.find("Rewarded") != std::string::npos;
    SimulatedAdNetwork::PanelCallbacks cb;
    cb.closed = [placementId, listener, rewarded](bool watchedToEnd) {
        // The condition groups as (!rewarded || watchedToEnd): an interstitial closed with false
        // still counts as COMPLETED, while a rewarded video closed with false is SKIPPED.
        if (listener.completed)
            listener.completed(placementId, !rewarded || watchedToEnd ? KelvoShowCompletionState::COMPLETED
                                                                      : KelvoShowCompletionState::SKIPPED);
    };
    cb.dropped = [placementId, listener] {
        if (listener.failed)
            listener.failed(placementId, KelvoShowError::NO_CONNECTION, "connection lost (simulated)");
    };
    network_.ShowPanel(
        rewarded ? SimulatedAdNetwork::PanelKind::Rewarded : SimulatedAdNetwork::PanelKind::Interstitial,
        std::move(cb));
    if (listener.started) listener.started(placementId);
}

void SimulatedKelvoAds::BannerLoad(const std::string&, const AdAudience& audience,
                                   KelvoBannerLoadOptions options) {
    if (!audience.IsChildDirected()) {
        if (options.error) options.error("not child-directed");
        return;
    }
    // Banner loads ask for no fill, so they succeed after the delay whatever the fill rates are.
    network_.After(network_.settings().loadDelay, [this, options] {
        bannerLoaded_ = true;
        if (options.loaded) options.loaded();
    });
}

void SimulatedKelvoAds::BannerShow(const std::string&, KelvoBannerShowOptions options) {
    if (!bannerLoaded_) return;
    network_.SetBanner("second network", true, false);
    if (options.shown) options.shown();
}

void SimulatedKelvoAds::BannerHide(bool) {
    network_.SetBanner("second network", false, false);
}

}  // namespace sv
