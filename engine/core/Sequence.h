#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sv {

// A timed sequence: a routine of a component that waits and continues, written as a C++20
// coroutine. Inside it, `co_await Wait(s)` waits s seconds of game time, `co_await WaitReal(s)`
// s real seconds, `co_await NextFrame()` until the next frame. Start it with
// Component::StartSequence; it runs at once up to its first wait.
class Sequence {
public:
    struct promise_type {
        uint32_t slot = UINT32_MAX;  // its place in the sequence scheduler once started
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(HandleType h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    // Gives the coroutine to the scheduler.
    HandleType Release() { return std::exchange(handle_, {}); }

private:
    HandleType handle_{};
};

// Identifies a started sequence (0 = none).
using SequenceId = uint64_t;

enum class WaitKind : uint8_t { GameTime, RealTime, NextFrame };

// What a sequence waits for; used through Wait, WaitReal and NextFrame.
struct SequenceWait {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::HandleType h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (stopped by a time scale of 0). Zero or less waits one frame.
inline SequenceWait Wait(double seconds) {
    return {WaitKind::GameTime, seconds};
}
// Waits `seconds` of real time, whatever the time scale.
inline SequenceWait WaitReal(double seconds) {
    return {WaitKind::RealTime, seconds};
}
// Waits until the next frame.
inline SequenceWait NextFrame() {
    return {WaitKind::NextFrame, 0.0};
}

}  // namespace sv
