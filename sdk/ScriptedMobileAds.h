#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/MobileAdsSdk.h"

namespace sv {

// The primary SDK of tests: it answers nothing by itself. It records every call the game
// made, in order, with the audience of each initialization and request; the test decides
// when initialization completes and makes each ad report (loaded, failed, opened, rewarded,
// closed) through the ad objects it hands out.
class ScriptedMobileAds : public MobileAdsSdk {
public:
    // One audience the game handed over and the call it came with ("Initialize", "Load
    // Interstitial#2 unitA").
    struct AudienceUse {
        std::string call;
        AdAudience audience;
    };

    void Initialize(const AdAudience& audience, std::function<void()> onComplete) override;
    void SetiOSAppPauseOnBackground(bool pause) override;
    double NowUtcSeconds() const override { return now_; }
    void Perform(AdObject& ad, AdOp op, const AdRequest* request) override;
    void Created(const std::shared_ptr<AdObject>& ad) override;

    // Every call so far, in order: "Initialize", "SetiOSAppPauseOnBackground true",
    // "Create Banner#1 unit-id", "Load Banner#1 unit-id", "Show Interstitial#2 unit-id", ...
    const std::vector<std::string>& calls() const { return calls_; }
    // Number of calls that start with `prefix`.
    int Count(std::string_view prefix) const;
    // Every audience handed over, in order.
    const std::vector<AudienceUse>& audiences() const { return audiences_; }
    void ClearCalls() { calls_.clear(); }

    // Number of initializations asked for whose completion the test has not given yet.
    int pendingInitializations() const { return static_cast<int>(pendingInit_.size()); }
    // Completes the oldest initialization asked for; false when none is pending.
    bool CompleteInitialization();

    // The SDK's clock: seconds since 1970 UTC.
    void SetNow(double utcSeconds) { now_ = utcSeconds; }
    void AdvanceClock(double seconds) { now_ += seconds; }

    // The ads of type T made so far, oldest first / the newest one (null when none).
    template <class T>
    std::vector<std::shared_ptr<T>> Ads() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& a : ads_)
            if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(t);
        return out;
    }
    template <class T>
    std::shared_ptr<T> Last() const {
        auto all = Ads<T>();
        return all.empty() ? nullptr : all.back();
    }

private:
    std::vector<std::string> calls_;
    std::vector<AudienceUse> audiences_;
    std::vector<std::function<void()>> pendingInit_;
    std::vector<std::shared_ptr<AdObject>> ads_;
    double now_ = 1.7e9;
};

}  // namespace sv
