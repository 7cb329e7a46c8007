#pragma once
#include <functional>
#include <string>

namespace sv {

// Every link that would take the child out of the game (an ad's page, the store, the privacy
// policy) asks this gate first. The game installs the gate (a question only a reading adult
// answers); the gate runs `proceed` when the adult passed it and drops it otherwise. With no
// gate installed, every link is refused.
class LinkOutGate {
public:
    using Gate = std::function<void(const std::string& url, std::function<void()> proceed)>;

    // Installs `gate` (empty removes it).
    static void Install(Gate gate);
    static bool installed();
    // The installed gate (empty when none), e.g. to put it back after a test.
    static Gate installedGate();
    // Asks the gate about `url`; `proceed` runs only if it lets the link through. Without a
    // gate a log line says the link was refused.
    static void Request(const std::string& url, std::function<void()> proceed);
};

}  // namespace sv
