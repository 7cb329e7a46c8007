#pragma once
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.h"

namespace sv {

// The platform of a desktop run. URLs open through `xdg-open`, started directly with the URL as
// one argument (never through a shell); Quit and KeepScreenAwake only record the wish for the
// app's loop and frontend to act on; there is no vibration device; the network counts as
// reachable through a local network when the kernel's route table has a default route.
class DesktopPlatform : public Platform {
public:
    // Starts a program from its argument vector; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // `packageId`: the app's package identifier; `routeTable`: the file read for reachability.
    explicit DesktopPlatform(std::string packageId = {}, std::string routeTable = "/proc/net/route");
    ~DesktopPlatform() override;

    PlatformKind kind() const override { return kind_; }
    std::string packageId() const override { return packageId_; }
    // Starts `xdg-open url` without waiting for it; false (and a log line) when the URL is empty
    // or starts with '-' (the opener would take it for an option) or the opener cannot start.
    bool OpenURL(std::string_view url) override;
    void Quit() override { quitRequested_ = true; }
    void KeepScreenAwake(bool awake) override { screenAwake_ = awake; }
    // Writes "Vibrate (no device)" to the log.
    void Vibrate() override;
    // The forced value when one is set, else local network when a default route is up.
    NetworkReachability internetReachability() const override;

    // Reports `kind` instead of Desktop (to run the game's phone branches on a desktop).
    void SetKind(PlatformKind kind) { kind_ = kind; }
    void SetPackageId(std::string packageId) { packageId_ = std::move(packageId); }
    // Replaces how OpenURL starts the opener (null: the real start).
    void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    // Reports `reachability` whatever the route table says; nullopt reads the table again.
    void ForceReachability(std::optional<NetworkReachability> reachability) { forced_ = reachability; }
    // True once Quit was called.
    bool quitRequested() const { return quitRequested_; }
    // The last wish given to KeepScreenAwake (false until then).
    bool screenAwake() const { return screenAwake_; }

    // Starts argv[0] (looked up in PATH) with `argv`, no shell between, without waiting;
    // returns its process id, or -1 with errno set. The caller reaps it.
    static pid_t Spawn(const std::vector<std::string>& argv);
    // True when `table` (the text of /proc/net/route) has a default route that is up.
    static bool HasDefaultRoute(std::string_view table);

private:
    void ReapFinished();

    PlatformKind kind_ = PlatformKind::Desktop;
    std::string packageId_;
    std::string routeTable_;
    Launcher launcher_;
    std::optional<NetworkReachability> forced_;
    bool quitRequested_ = false;
    bool screenAwake_ = false;
    std::vector<pid_t> children_;
};

}  // namespace sv
