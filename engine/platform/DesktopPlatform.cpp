#include "engine/platform/DesktopPlatform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

extern char** environ;

namespace sv {

DesktopPlatform::DesktopPlatform(std::string packageId, std::string routeTable)
    : packageId_(std::move(packageId)), routeTable_(std::move(routeTable)) {}

DesktopPlatform::~DesktopPlatform() {
    ReapFinished();
}

bool DesktopPlatform::OpenURL(std::string_view url) {
    if (url.empty() || url.front() == '-') {
        Log::Write("OpenURL: refused \"" + std::string(url) + "\" (not a URL)");
        return false;
    }
    const std::vector<std::string> argv = {"xdg-open", std::string(url)};
    if (launcher_) return launcher_(argv);
    ReapFinished();
    const pid_t pid = Spawn(argv);
    if (pid < 0) {
        Log::Write(std::string("OpenURL: cannot start xdg-open (") + std::strerror(errno) + ")");
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopPlatform::Vibrate() {
    Log::Write("Vibrate (no device)");
}

NetworkReachability DesktopPlatform::internetReachability() const {
    if (forced_) return *forced_;
    std::ifstream in(routeTable_);
    if (!in) return NetworkReachability::NotReachable;
    std::stringstream text;
    text << in.rdbuf();
    return HasDefaultRoute(text.str()) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                       : NetworkReachability::NotReachable;
}

pid_t DesktopPlatform::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        errno = EINVAL;
        return -1;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // posix_spawnp execs the program itself: each string is one argument as it stands, and no
    // shell ever sees the URL, so its ';', '&', '$' or quotes mean nothing.
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        errno = rc;
        return -1;
    }
    return pid;
}

bool DesktopPlatform::HasDefaultRoute(std::string_view table) {
    // Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask ...; values in hex.
    std::istringstream lines{std::string(table)};
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refCnt, use, metric, mask;
        if (!(fields >> iface >> destination >> gateway >> flags >> refCnt >> use >> metric >> mask))
            continue;
        constexpr unsigned long kRouteUp = 0x1;
        const unsigned long flagBits = std::strtoul(flags.c_str(), nullptr, 16);
        if (destination == "00000000" && mask == "00000000" && (flagBits & kRouteUp)) return true;
    }
    return false;
}

void DesktopPlatform::ReapFinished() {
    // Openers usually hand the URL to a running browser and end at once; collecting them
    // keeps finished children from lingering as zombies for the whole run.
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace sv
