/*
 * Logs the game's calls as text and holds initialization callbacks in a queue that the test
 * empties one by one, oldest first. Created keeps a shared reference to each ad, so ads stay
 * reachable for the test even after the game drops them.
 */
#include "sdk/ScriptedMobileAds.h"

namespace sv {

void ScriptedMobileAds::Initialize(const AdAudience& audience, std::function<void()> onComplete) {
    calls_.push_back("Initialize");
    audiences_.push_back({"Initialize", audience});
    pendingInit_.push_back(std::move(onComplete));
}

void ScriptedMobileAds::SetiOSAppPauseOnBackground(bool pause) {
    calls_.push_back(std::string("SetiOSAppPauseOnBackground ") + (pause ? "true" : "false"));
}

void ScriptedMobileAds::Perform(AdObject& ad, AdOp op, const AdRequest* request) {
    std::string call = std::string(AdOpName(op)) + " " + ad.label() + " " + ad.unitId();
    // Only operations that bring a request leave an audience entry.
    if (request) audiences_.push_back({call, request->audience});
    calls_.push_back(std::move(call));
}

void ScriptedMobileAds::Created(const std::shared_ptr<AdObject>& ad) {
    calls_.push_back("Create " + ad->label() + " " + ad->unitId());
    ads_.push_back(ad);
}

int ScriptedMobileAds::Count(std::string_view prefix) const {
    int n = 0;
    for (const std::string& c : calls_) n += c.starts_with(prefix) ? 1 : 0;
    return n;
}

bool ScriptedMobileAds::CompleteInitialization() {
    if (pendingInit_.empty()) return false;
    // Taken off the queue before it runs, so the callback may call Initialize again.
    auto done = std::move(pendingInit_.front());
    pendingInit_.erase(pendingInit_.begin());
    if (done) done();
    return true;
}

}  // namespace sv
