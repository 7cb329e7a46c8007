#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.h"

namespace sv {

// One call made on a FakePlatform: the function's name and its argument as text ("" when none;
// "true" or "false" for KeepScreenAwake).
struct PlatformCall {
    std::string name;
    std::string argument;
    bool operator==(const PlatformCall&) const = default;
};

// The platform of tests: answers with what the test set and records every call, queries
// included, in the order made. Nothing leaves the process.
class FakePlatform : public Platform {
public:
    explicit FakePlatform(
        PlatformKind kind = PlatformKind::Android, std::string packageId = {},
        NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork);

    PlatformKind kind() const override;
    std::string packageId() const override;
    // Records the URL; returns what SetOpenURLResult set (true unless set).
    bool OpenURL(std::string_view url) override;
    void Quit() override;
    void KeepScreenAwake(bool awake) override;
    void Vibrate() override;
    NetworkReachability internetReachability() const override;

    void SetKind(PlatformKind kind) { kind_ = kind; }
    void SetPackageId(std::string packageId) { packageId_ = std::move(packageId); }
    void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }
    void SetOpenURLResult(bool result) { openURLResult_ = result; }

    // Every call so far, in order.
    const std::vector<PlatformCall>& calls() const { return calls_; }
    // The arguments of the calls named `name`, in order.
    std::vector<std::string> ArgumentsOf(std::string_view name) const;
    // Number of calls named `name`.
    int Count(std::string_view name) const;
    // Forgets the recorded calls.
    void ClearCalls() { calls_.clear(); }

private:
    void Record(std::string name, std::string argument = {}) const;

    PlatformKind kind_;
    std::string packageId_;
    NetworkReachability reachability_;
    bool openURLResult_ = true;
    // Queries are const but still recorded.
    mutable std::vector<PlatformCall> calls_;
};

}  // namespace sv
