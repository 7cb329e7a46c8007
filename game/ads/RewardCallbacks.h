#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sv {

// What the last rewarded request wants called on reward and on failure, and the outcome an
// SDK reported for it. The outcome is queued and delivered from the ad service's next
// per-frame step, on the main loop (an SDK may report from elsewhere), at most once per
// request: delivering it uses both callbacks up. A request can name the component that made
// it; once that component is gone (its scene was replaced) the outcome is dropped.
class RewardCallbacks {
public:
    enum class Outcome { None, Success, Fail };

    // Stores a new request's callbacks (either may be empty) and forgets any queued outcome.
    void Set(std::function<void()> success, std::function<void()> fail, Handle<Component> caller = {});
    // True while callbacks of a request are stored.
    bool pending() const { return static_cast<bool>(success_) || static_cast<bool>(fail_); }
    // Queues the reward / the failure; the first outcome queued for a request wins.
    void QueueSuccess();
    void QueueFail();
    Outcome queued() const { return queued_; }
    // Runs the queued outcome's callback (unless the caller is gone) and forgets the request.
    void Deliver();
    // Forgets the request without calling anything.
    void Clear();

private:
    std::function<void()> success_;
    std::function<void()> fail_;
    Handle<Component> caller_;
    bool callerGiven_ = false;
    Outcome queued_ = Outcome::None;
};

}  // namespace sv
