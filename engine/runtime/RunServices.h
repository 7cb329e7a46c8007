#pragma once

namespace sv {

class DesktopPlatform;
class Platform;
class SettingsStore;

// Which ad network a run uses: none at all, or the simulated one of the desktop build.
enum class AdNetwork { Off, Simulated };

// The services a run is handed by the program that composes it. The program owns them and
// makes the store and the platform the current ones for the run's life.
struct RunServices {
    SettingsStore* store = nullptr;
    Platform* platform = nullptr;
    // The same platform when it is the desktop's: the run follows its wishes to quit and to
    // keep the screen awake (null: no such wishes are followed).
    DesktopPlatform* desktop = nullptr;
    AdNetwork ads = AdNetwork::Simulated;
};

}  // namespace sv
