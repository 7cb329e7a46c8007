/*
 * Writes each call as a line of text and keeps the game's listeners until the test answers through
 * them. Calls that carry an audience also leave an entry in the audience list under the same text.
 * Every answer method returns false when the listener it needs is missing; otherwise it copies the
 * listener and calls the copy. Listeners stay stored after an answer, so the same one can be
 * answered again.
 */
#include "sdk/ScriptedKelvoAds.h"

namespace sv {

void ScriptedKelvoAds::Initialize(const std::string& gameId, bool testMode, const AdAudience& audience,
                                  KelvoInitializationListener listener) {
    std::string call = "Initialize " + gameId + (testMode ? " test" : " live");
    // Copies the text, so this must come before the move into calls_ below, which may leave `call`
    // empty.
    audiences_.push_back({call, audience});
    calls_.push_back(std::move(call));
    // Only one listener is held: a second Initialize replaces the first one's.
    init_ = std::move(listener);
}

void ScriptedKelvoAds::Load(const std::string& placementId, const AdAudience& audience,
                            KelvoLoadListener listener) {
    std::string call = "Load " + placementId;
    audiences_.push_back({call, audience});
    calls_.push_back(std::move(call));
    // One listener per placement; loading the same placement again replaces the earlier one.
    loads_[placementId] = std::move(listener);
}

void ScriptedKelvoAds::Show(const std::string& placementId, KelvoShowListener listener) {
    calls_.push_back("Show " + placementId);
    shows_[placementId] = std::move(listener);
}

void ScriptedKelvoAds::BannerLoad(const std::string& placementId, const AdAudience& audience,
                                  KelvoBannerLoadOptions options) {
    std::string call = "BannerLoad " + placementId;
    audiences_.push_back({call, audience});
    calls_.push_back(std::move(call));
    banner_ = std::move(options);
}

// The options are not kept, so nothing here ever runs their callbacks.
void ScriptedKelvoAds::BannerShow(const std::string& placementId, KelvoBannerShowOptions) {
    calls_.push_back("BannerShow " + placementId);
}

void ScriptedKelvoAds::BannerHide(bool destroy) {
    calls_.push_back(destroy ? "BannerHide destroy" : "BannerHide");
}

// Matches by prefix alone: "BannerHide" also counts "BannerHide destroy", while "Load " does not
// count "BannerLoad" lines.
int ScriptedKelvoAds::Count(std::string_view prefix) const {
    int n = 0;
    for (const std::string& c : calls_) n += c.starts_with(prefix) ? 1 : 0;
    return n;
}

bool ScriptedKelvoAds::CompleteInitialization() {
    if (!init_.complete) return false;
    // Set first, so isInitialized() is already true inside the listener.
    initialized_ = true;
    // The listener may call Initialize again and replace init_; the copy keeps the running
    // function alive.
    auto listener = init_;
    listener.complete();
    return true;
}

// Leaves the initialized flag as it was.
bool ScriptedKelvoAds::FailInitialization(KelvoInitializationError error, const std::string& message) {
    if (!init_.failed) return false;
    auto listener = init_;
    listener.failed(error, message);
    return true;
}

bool ScriptedKelvoAds::CompleteLoad(const std::string& placementId) {
    auto it = loads_.find(placementId);
    if (it == loads_.end() || !it->second.loaded) return false;
    auto listener = it->second;  // the game may load again from inside its handler
    listener.loaded(placementId);
    return true;
}

bool ScriptedKelvoAds::FailLoad(const std::string& placementId, KelvoLoadError error,
                                const std::string& message) {
    auto it = loads_.find(placementId);
    if (it == loads_.end() || !it->second.failed) return false;
    auto listener = it->second;
    listener.failed(placementId, error, message);
    return true;
}

bool ScriptedKelvoAds::StartShow(const std::string& placementId) {
    auto it = shows_.find(placementId);
    if (it == shows_.end() || !it->second.started) return false;
    auto listener = it->second;
    listener.started(placementId);
    return true;
}

// Needs no StartShow before it; the order of answers is up to the test.
bool ScriptedKelvoAds::CompleteShow(const std::string& placementId, KelvoShowCompletionState state) {
    auto it = shows_.find(placementId);
    if (it == shows_.end() || !it->second.completed) return false;
    auto listener = it->second;
    listener.completed(placementId, state);
    return true;
}

bool ScriptedKelvoAds::FailShow(const std::string& placementId, KelvoShowError error,
                                const std::string& message) {
    auto it = shows_.find(placementId);
    if (it == shows_.end() || !it->second.failed) return false;
    auto listener = it->second;
    listener.failed(placementId, error, message);
    return true;
}

// Banners share one slot, so this answers the latest BannerLoad, whatever its placement.
bool ScriptedKelvoAds::BannerLoaded() {
    if (!banner_.loaded) return false;
    auto options = banner_;
    options.loaded();
    return true;
}

bool ScriptedKelvoAds::BannerError(const std::string& message) {
    if (!banner_.error) return false;
    auto options = banner_;
    options.error(message);
    return true;
}

}  // namespace sv
