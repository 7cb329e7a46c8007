/*
 * Keeps one request's callbacks until an outcome has been queued and delivered; a new request
 * replaces both the callbacks and any outcome still waiting.
 */
#include "game/ads/RewardCallbacks.h"

namespace sv {

void RewardCallbacks::Set(std::function<void()> success, std::function<void()> fail,
                          Handle<Component> caller) {
    success_ = std::move(success);
    fail_ = std::move(fail);
    // Kept beside the handle because an empty handle alone cannot tell a request made without a
    // caller from one whose caller is gone.
    callerGiven_ = static_cast<bool>(caller);
    caller_ = caller;
    queued_ = Outcome::None;
}

void RewardCallbacks::QueueSuccess() {
    if (queued_ == Outcome::None && pending()) queued_ = Outcome::Success;
}

void RewardCallbacks::QueueFail() {
    if (queued_ == Outcome::None && pending()) queued_ = Outcome::Fail;
}

void RewardCallbacks::Deliver() {
    if (queued_ == Outcome::None) return;
    // Taken out first: the callback may make a new request, which must survive.
    std::function<void()> call = queued_ == Outcome::Success ? std::move(success_) : std::move(fail_);
    const bool callerGone = callerGiven_ && !caller_;
    Clear();
    if (call && !callerGone) call();
}

void RewardCallbacks::Clear() {
    success_ = nullptr;
    fail_ = nullptr;
    caller_.reset();
    callerGiven_ = false;
    queued_ = Outcome::None;
}

}  // namespace sv
