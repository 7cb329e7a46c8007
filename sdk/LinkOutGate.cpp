#include "sdk/LinkOutGate.h"

#include "engine/core/Log.h"

namespace sv {

namespace {
// A function-local static: the game installs its gate from a static initialiser of its own.
LinkOutGate::Gate& Installed() {
    static LinkOutGate::Gate gate;
    return gate;
}
}  // namespace

void LinkOutGate::Install(Gate gate) {
    Installed() = std::move(gate);
}

bool LinkOutGate::installed() {
    return static_cast<bool>(Installed());
}

LinkOutGate::Gate LinkOutGate::installedGate() {
    return Installed();
}

void LinkOutGate::Request(const std::string& url, std::function<void()> proceed) {
    if (!Installed()) {
        Log::Write("Link refused (no parental gate): " + url);
        return;
    }
    // A copy: the gate may install another while it runs.
    Gate gate = Installed();
    gate(url, std::move(proceed));
}

}  // namespace sv
