#pragma once
#include <functional>
#include <string>

namespace sv {

// Why the second network's initialization failed.
enum class KelvoInitializationError { INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
// Why a placement did not load.
enum class KelvoLoadError { INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
// Why a placement did not show (or stopped showing).
enum class KelvoShowError {
    NOT_INITIALIZED,
    NOT_READY,
    VIDEO_PLAYER_ERROR,
    INVALID_ARGUMENT,
    NO_CONNECTION,
    ALREADY_SHOWING,
    INTERNAL_ERROR
};
// How a shown placement ended: watched to the end, skipped, or not known.
enum class KelvoShowCompletionState { COMPLETED, SKIPPED, UNKNOWN };

const char* KelvoInitializationErrorName(KelvoInitializationError e);
const char* KelvoLoadErrorName(KelvoLoadError e);
const char* KelvoShowErrorName(KelvoShowError e);
const char* KelvoShowCompletionStateName(KelvoShowCompletionState s);

// The second network's listeners, as callbacks (any may be empty).
struct KelvoInitializationListener {
    std::function<void()> complete;
    std::function<void(KelvoInitializationError, std::string message)> failed;
};
struct KelvoLoadListener {
    std::function<void(std::string placementId)> loaded;
    std::function<void(std::string placementId, KelvoLoadError, std::string message)> failed;
};
struct KelvoShowListener {
    std::function<void(std::string placementId)> started;
    std::function<void(std::string placementId)> clicked;
    std::function<void(std::string placementId, KelvoShowCompletionState)> completed;
    std::function<void(std::string placementId, KelvoShowError, std::string message)> failed;
};
struct KelvoBannerLoadOptions {
    std::function<void()> loaded;
    std::function<void(std::string message)> error;
};
struct KelvoBannerShowOptions {
    std::function<void()> clicked;
    std::function<void()> shown;
    std::function<void()> hidden;
};

}  // namespace sv
