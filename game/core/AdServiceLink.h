#pragma once

namespace sv {

// What the world interaction needs of the ad service, which the ads room implements and
// installs at start (the ad service lives above this room, so it is reached only through
// this interface). With nothing installed there is no ad service.
class AdServiceLink {
public:
    virtual ~AdServiceLink() = default;
    // True while the primary ad service exists in this run.
    virtual bool ServiceExists() const = 0;
    // Hides the banner.
    virtual void HideBanner() = 0;

    // The installed link, or null.
    static AdServiceLink* current() { return current_; }
    // Installs `link` (null removes it); the caller keeps it alive while installed.
    static void Install(AdServiceLink* link) { current_ = link; }

private:
    static inline AdServiceLink* current_ = nullptr;
};

}  // namespace sv
