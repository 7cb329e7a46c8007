#pragma once
#include <string>
#include <string_view>

namespace sv {

// The kind of device the game runs on.
enum class PlatformKind { Android, IOS, Desktop };

// How the device reaches the internet, if at all.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The services of the device around the game: what it is, leaving for a web page or the
// store, quitting, the screen, vibration and the network. One is current at a time.
class Platform {
public:
    virtual ~Platform();

    // The device kind the game should behave for.
    virtual PlatformKind kind() const = 0;
    // The app's package identifier (for its store pages).
    virtual std::string packageId() const = 0;
    // Asks the device to open `url` in its browser or store app; false when it could not.
    virtual bool OpenURL(std::string_view url) = 0;
    // Asks the app to end (the main loop ends the run at its next turn).
    virtual void Quit() = 0;
    // Keeps the screen from dimming and locking while `awake` is true.
    virtual void KeepScreenAwake(bool awake) = 0;
    // Gives one short vibration.
    virtual void Vibrate() = 0;
    // How the internet can be reached right now.
    virtual NetworkReachability internetReachability() const = 0;

    // The game's platform; never null: with none set, a desktop stand-in that does nothing,
    // reports no network and writes one log line for each action it drops.
    static Platform* current();
    // Makes `platform` the game's platform (null: none). The caller keeps ownership.
    static void SetCurrent(Platform* platform);
};

// "Android", "IOS" or "Desktop".
const char* PlatformKindName(PlatformKind kind);
// "NotReachable", "ReachableViaCarrierDataNetwork" or "ReachableViaLocalAreaNetwork".
const char* NetworkReachabilityName(NetworkReachability reachability);

}  // namespace sv
