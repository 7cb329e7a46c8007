#pragma once
#include <string>
#include <vector>

namespace sv {

// How the simulated networks behave: delays in real seconds, fill rates from 0 (never fills)
// to 1 (always). The project keeps them in assets/settings/simulated_ads.json.
struct SimulatedAdSettings {
    static constexpr const char* kAssetPath = "settings/simulated_ads.json";

    double initializationDelay = 0.5;     // until an SDK reports that it is ready
    double loadDelay = 1.0;               // until a load answers
    double fillRate = 1.0;                // share of the primary network's loads that fill
    double secondFillRate = 1.0;          // the same for the second network
    double interstitialCloseDelay = 3.0;  // before an interstitial's close button appears
    double rewardedSeconds = 5.0;         // the rewarded video's length
    double appOpenCloseDelay = 2.0;       // before the app-open ad's close button appears
    // The rewarded video loses its network half-way (to try the game's side of it).
    bool dropRewardedMidVideo = false;

    // Reads `text` (JSON) over the defaults; on problems (each "label: field: problem") the
    // settings keep their defaults and false is returned.
    bool Parse(const std::string& text, const std::string& label, std::vector<std::string>& problems);
    // Parse() on the file at `fullPath`.
    bool LoadFile(const std::string& fullPath, const std::string& label, std::vector<std::string>& problems);
};

}  // namespace sv
