/*
 * Holds a native ad's content, records which scene objects show it, and sends taps through the
 * link-out gate.
 */
#include "sdk/NativeAd.h"

#include "sdk/LinkOutGate.h"

namespace sv {

NativeAd::NativeAd(Content content) : content_(std::move(content)) {}

bool NativeAd::Register(NativeAdAsset asset, Handle<SceneObject> object) {
    if (!object) return false;
    registered_.emplace_back(asset, object);
    if (onRegistered) onRegistered(asset, object);
    return true;
}

void NativeAd::ReportClicked() {
    const std::string url = content_.clickUrl;
    auto open = openLink;
    // Captures copies and not this, so the gate may run it after the ad is gone.
    LinkOutGate::Request(url, [open, url] {
        if (open) open(url);
    });
}

}  // namespace sv
