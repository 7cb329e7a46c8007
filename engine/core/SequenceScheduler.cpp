/*
 * Keeps started coroutines in reusable slots and resumes each one when its wait is over. Start
 * takes over the handle, gives it a slot and runs it at once; a wait inside the routine comes back
 * through await_suspend into SetWait, which records what the slot waits for, and Run later tests
 * that with Due. Resume is the one place a coroutine is entered, and a finished or stopped one is
 * destroyed through Free. SetWait reads the clock through now_, so Start or Run must have set it
 * first.
 */
#include "engine/core/SequenceScheduler.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace sv {

void SequenceWait::await_suspend(Sequence::HandleType h) const {
    Engine* e = Engine::current();
    assert(e && "a timed sequence waits outside a running engine");
    if (e) e->sequences().SetWait(h.promise().slot, kind, seconds);
}

SequenceScheduler::~SequenceScheduler() {
    for (Slot& s : slots_)
        if (s.handle) s.handle.destroy();
}

SequenceId SequenceScheduler::Start(Component& owner, Sequence sequence, const GameTime& now) {
    Sequence::HandleType h = sequence.Release();
    if (!h) return 0;
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s = Slot{};
    s.handle = h;
    s.owner = &owner;
    // Ids only grow and begin at 1, so 0 can mean none and an old id does not match a reused slot.
    s.id = ++lastId_;
    s.frameIssued = now.frameCount;
    h.promise().slot = index;
    ++live_;
    now_ = &now;
    // Copied before Resume, because a routine that finishes at once has its slot reset, and one
    // that starts others may make slots_ reallocate under `s`.
    const SequenceId id = s.id;
    Resume(index);
    return id;
}

void SequenceScheduler::SetWait(uint32_t slot, WaitKind kind, double seconds) {
    assert(slot < slots_.size() && now_);
    Slot& s = slots_[slot];
    if (kind == WaitKind::GameTime && seconds <= 0.0) kind = WaitKind::NextFrame;
    s.kind = kind;
    // Also holds back a sequence started during Run in a reused slot that the loop has yet to
    // reach.
    s.frameIssued = now_->frameCount;
    s.wakeAt = kind == WaitKind::GameTime   ? now_->time + seconds
               : kind == WaitKind::RealTime ? now_->unscaledTime + seconds
                                            : 0.0;
}

bool SequenceScheduler::Due(const Slot& s, const GameTime& now) const {
    // A wait always lasts into a later frame, even a zero or tiny one.
    if (now.frameCount <= s.frameIssued) return false;
    switch (s.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameTime:
            // The tolerance absorbs rounding in the clock: a wait until 2.0 is already due at
            // 1.9999995.
            return now.time >= s.wakeAt - 1e-6;
        case WaitKind::RealTime:
            return now.unscaledTime >= s.wakeAt - 1e-6;
    }
    return false;
}

void SequenceScheduler::Run(const GameTime& now) {
    now_ = &now;
    // Only the slots that exist now: sequences started while running wait for the next frame.
    const uint32_t n = static_cast<uint32_t>(slots_.size());
    for (uint32_t i = 0; i < n; ++i) {
        Slot& s = slots_[i];
        if (!s.handle || s.running || !Due(s, now)) continue;
        Resume(i);
    }
}

void SequenceScheduler::Resume(uint32_t index) {
    slots_[index].running = true;
    Sequence::HandleType h = slots_[index].handle;
    h.resume();
    // `slots_` may have grown while the sequence ran: index again.
    Slot& s = slots_[index];
    s.running = false;
    if (h.done() || s.stopRequested) Free(index);
}

void SequenceScheduler::Free(uint32_t index) {
    Slot& s = slots_[index];
    if (s.handle) s.handle.destroy();
    s = Slot{};
    free_.push_back(index);
    --live_;
}

void SequenceScheduler::Stop(SequenceId id) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.handle || s.id != id) continue;
        // A coroutine must not be destroyed while it executes, so Resume frees it after it
        // suspends.
        if (s.running)
            s.stopRequested = true;
        else
            Free(i);
    }
}

void SequenceScheduler::StopAll(const Component& owner) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.handle || s.owner != &owner) continue;
        if (s.running)
            s.stopRequested = true;
        else
            Free(i);
    }
}

int SequenceScheduler::CountFor(const Component& owner) const {
    int n = 0;
    for (const Slot& s : slots_)
        if (s.handle && s.owner == &owner && !s.stopRequested) ++n;
    return n;
}

}  // namespace sv
