/*
 * Stands in for a device in tests: the overridden calls log themselves through Record, and the
 * queries then answer from fields that the setters can change between calls. ArgumentsOf and Count
 * scan that same log by name without altering it, so counts keep growing until ClearCalls.
 */
#include "engine/platform/FakePlatform.h"

namespace sv {

FakePlatform::FakePlatform(PlatformKind kind, std::string packageId, NetworkReachability reachability)
    : kind_(kind), packageId_(std::move(packageId)), reachability_(reachability) {}

PlatformKind FakePlatform::kind() const {
    Record("kind");
    return kind_;
}

std::string FakePlatform::packageId() const {
    Record("packageId");
    return packageId_;
}

bool FakePlatform::OpenURL(std::string_view url) {
    Record("OpenURL", std::string(url));
    return openURLResult_;
}

void FakePlatform::Quit() {
    Record("Quit");
}

void FakePlatform::KeepScreenAwake(bool awake) {
    Record("KeepScreenAwake", awake ? "true" : "false");
}

void FakePlatform::Vibrate() {
    Record("Vibrate");
}

NetworkReachability FakePlatform::internetReachability() const {
    Record("internetReachability");
    return reachability_;
}

std::vector<std::string> FakePlatform::ArgumentsOf(std::string_view name) const {
    std::vector<std::string> out;
    for (const PlatformCall& c : calls_)
        if (c.name == name) out.push_back(c.argument);
    return out;
}

int FakePlatform::Count(std::string_view name) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const PlatformCall& c : calls_) n += c.name == name;
    return n;
}

// Const so that the const queries can log too; calls_ is mutable for this.
void FakePlatform::Record(std::string name, std::string argument) const {
    calls_.push_back({std::move(name), std::move(argument)});
}

}  // namespace sv
