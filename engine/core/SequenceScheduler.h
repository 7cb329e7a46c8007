#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameTime.h"
#include "engine/core/Sequence.h"

namespace sv {

class Component;

// Runs the timed sequences of every component. Slots are reused, so a steady number of
// waiting sequences costs no allocation per frame.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    ~SequenceScheduler();

    // Starts `sequence` for `owner` and runs it up to its first wait.
    SequenceId Start(Component& owner, Sequence sequence, const GameTime& now);
    // Resumes every sequence whose wait is over (sequences started meanwhile wait a frame).
    void Run(const GameTime& now);
    void Stop(SequenceId id);
    void StopAll(const Component& owner);
    int CountFor(const Component& owner) const;
    int Count() const { return live_; }

    // Called by a sequence's await (through the current engine).
    void SetWait(uint32_t slot, WaitKind kind, double seconds);

private:
    struct Slot {
        Sequence::HandleType handle{};
        const Component* owner = nullptr;
        SequenceId id = 0;
        WaitKind kind = WaitKind::NextFrame;
        double wakeAt = 0.0;         // game or real seconds, by kind
        uint64_t frameIssued = 0;    // frame in which the wait began
        bool running = false;        // being resumed right now
        bool stopRequested = false;  // stopped while running: destroy once it suspends
    };
    void Resume(uint32_t index);
    void Free(uint32_t index);
    bool Due(const Slot& s, const GameTime& now) const;

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    const GameTime* now_ = nullptr;
    SequenceId lastId_ = 0;
    int live_ = 0;
};

}  // namespace sv
