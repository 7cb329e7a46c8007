#pragma once
#include <string>

#include "sdk/AdAudience.h"
#include "sdk/KelvoListeners.h"

namespace sv {

// The second ad network's SDK as the game uses it: initialization with a game identifier and
// a test flag, placements loaded and shown with listeners, and a banner. Listeners may be
// called at any moment between the game's calls. One is current at a time; with none, the
// game runs without the second network.
class KelvoSdk {
public:
    virtual ~KelvoSdk();

    // True once initialization completed.
    virtual bool isInitialized() const = 0;
    // True when the SDK can run on this device.
    virtual bool isSupported() const = 0;
    // Starts the SDK for the game `gameId` (test ads when `testMode`) and `audience`.
    virtual void Initialize(const std::string& gameId, bool testMode, const AdAudience& audience,
                            KelvoInitializationListener listener) = 0;
    // Loads a placement for `audience`.
    virtual void Load(const std::string& placementId, const AdAudience& audience,
                      KelvoLoadListener listener) = 0;
    // Shows a loaded placement (a placement that is not loaded reports a show failure).
    virtual void Show(const std::string& placementId, KelvoShowListener listener) = 0;
    // The banner placement: load, show, hide (destroy: also forget it).
    virtual void BannerLoad(const std::string& placementId, const AdAudience& audience,
                            KelvoBannerLoadOptions options) = 0;
    virtual void BannerShow(const std::string& placementId, KelvoBannerShowOptions options) = 0;
    virtual void BannerHide(bool destroy) = 0;

    // The game's second SDK, or null.
    static KelvoSdk* current();
    // Makes `sdk` current (null: none); the caller keeps it alive while it is current.
    static void SetCurrent(KelvoSdk* sdk);
};

}  // namespace sv
