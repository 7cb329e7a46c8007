/*
 * Common base behaviour for the ad formats: requests go out through Perform to the owning SDK,
 * carrying the ad itself, and stop once destroyed_ is set. Destruction is one-way, since nothing
 * here clears that flag. The two name functions turn enum values into text, which label() joins
 * with the serial.
 */
#include "sdk/AdObject.h"

#include "sdk/MobileAdsSdk.h"

namespace sv {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::RewardedInterstitial:
            return "RewardedInterstitial";
        case AdFormat::AppOpen:
            return "AppOpen";
        case AdFormat::Native:
            return "Native";
    }
    return "?";
}

const char* AdOpName(AdOp op) {
    switch (op) {
        case AdOp::Load:
            return "Load";
        case AdOp::Show:
            return "Show";
        case AdOp::Hide:
            return "Hide";
        case AdOp::Destroy:
            return "Destroy";
    }
    return "?";
}

AdObject::AdObject(MobileAdsSdk& sdk, AdFormat format, std::string unitId, int serial)
    : sdk_(&sdk), format_(format), unitId_(std::move(unitId)), serial_(serial) {}

AdObject::~AdObject() = default;

std::string AdObject::label() const {
    return std::string(AdFormatName(format_)) + "#" + std::to_string(serial_);
}

void AdObject::Perform(AdOp op, const AdRequest* request) {
    if (destroyed_) return;
    sdk_->Perform(*this, op, request);
}

void AdObject::Settled() {
    sdk_->Settled(*this);
}

void AdObject::DestroyAd() {
    if (destroyed_) return;
    // Sent straight to the SDK while destroyed_ is still false, since Perform would refuse it once
    // the flag is set. A second call returns above, so the SDK hears of one Destroy.
    sdk_->Perform(*this, AdOp::Destroy, nullptr);
    destroyed_ = true;
    loaded_ = false;
    showing_ = false;
}

}  // namespace sv
