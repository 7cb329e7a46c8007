#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/KelvoSdk.h"

namespace sv {

// The second SDK of tests: it records every call in order, with the audience of each, and
// answers only when the test says so, through the listeners the game handed over last for
// each placement.
class ScriptedKelvoAds : public KelvoSdk {
public:
    struct AudienceUse {
        std::string call;
        AdAudience audience;
    };

    bool isInitialized() const override { return initialized_; }
    bool isSupported() const override { return supported_; }
    void Initialize(const std::string& gameId, bool testMode, const AdAudience& audience,
                    KelvoInitializationListener listener) override;
    void Load(const std::string& placementId, const AdAudience& audience,
              KelvoLoadListener listener) override;
    void Show(const std::string& placementId, KelvoShowListener listener) override;
    void BannerLoad(const std::string& placementId, const AdAudience& audience,
                    KelvoBannerLoadOptions options) override;
    void BannerShow(const std::string& placementId, KelvoBannerShowOptions options) override;
    void BannerHide(bool destroy) override;

    // Every call so far: "Initialize game-id test", "Load Rewarded_Android",
    // "Show Interstitial_Android", "BannerLoad Banner_Android", "BannerShow ...", "BannerHide".
    const std::vector<std::string>& calls() const { return calls_; }
    int Count(std::string_view prefix) const;
    const std::vector<AudienceUse>& audiences() const { return audiences_; }
    void ClearCalls() { calls_.clear(); }
    void SetSupported(bool supported) { supported_ = supported; }

    // ---- the test's answers (false when the game gave no listener for it)
    bool CompleteInitialization();
    bool FailInitialization(KelvoInitializationError error, const std::string& message);
    bool CompleteLoad(const std::string& placementId);
    bool FailLoad(const std::string& placementId, KelvoLoadError error, const std::string& message);
    bool StartShow(const std::string& placementId);
    bool CompleteShow(const std::string& placementId, KelvoShowCompletionState state);
    bool FailShow(const std::string& placementId, KelvoShowError error, const std::string& message);
    bool BannerLoaded();
    bool BannerError(const std::string& message);

private:
    std::vector<std::string> calls_;
    std::vector<AudienceUse> audiences_;
    bool initialized_ = false;
    bool supported_ = true;
    KelvoInitializationListener init_;
    std::map<std::string, KelvoLoadListener, std::less<>> loads_;
    std::map<std::string, KelvoShowListener, std::less<>> shows_;
    KelvoBannerLoadOptions banner_;
};

}  // namespace sv
