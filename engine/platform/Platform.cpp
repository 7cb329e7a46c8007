#include "engine/platform/Platform.h"

#include "engine/core/Log.h"

namespace sv {

namespace {

// What current() gives when the app has set nothing: tests of components that never touch
// the device need no set-up, and a forgotten wiring shows in the log instead of crashing.
class NoPlatform final : public Platform {
public:
    PlatformKind kind() const override { return PlatformKind::Desktop; }
    std::string packageId() const override { return {}; }
    bool OpenURL(std::string_view url) override {
        Log::Write("Platform: none is set; dropped OpenURL " + std::string(url));
        return false;
    }
    void Quit() override { Log::Write("Platform: none is set; dropped Quit"); }
    void KeepScreenAwake(bool awake) override {
        Log::Write(std::string("Platform: none is set; dropped KeepScreenAwake ") +
                   (awake ? "true" : "false"));
    }
    void Vibrate() override { Log::Write("Platform: none is set; dropped Vibrate"); }
    NetworkReachability internetReachability() const override { return NetworkReachability::NotReachable; }
};

// Returns a reference, so callers both read and assign through it. Being a local static, the
// pointer is ready even when first used during static initialisation.
Platform*& CurrentPlatform() {
    static Platform* platform = nullptr;
    return platform;
}

}  // namespace

Platform::~Platform() {
    // Keeps current() from returning a destroyed object. The comparison matters when platforms are
    // swapped: if B is set and the older A then dies, B stays current.
    if (CurrentPlatform() == this) CurrentPlatform() = nullptr;
}

Platform* Platform::current() {
    static NoPlatform none;
    Platform* p = CurrentPlatform();
    return p ? p : &none;
}

void Platform::SetCurrent(Platform* platform) {
    CurrentPlatform() = platform;
}

const char* PlatformKindName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android:
            return "Android";
        case PlatformKind::IOS:
            return "IOS";
        case PlatformKind::Desktop:
            return "Desktop";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // label, compilers can warn when a new enumerator lacks a case.
    return "Desktop";
}

const char* NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

}  // namespace sv
