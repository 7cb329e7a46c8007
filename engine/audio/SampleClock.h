#pragma once
#include <cstdint>

namespace sv {

// Counts whole sample frames for spans of time: after spans adding up to T seconds, exactly
// round(T * rate) frames have been handed out, so the count never drifts and is the same for
// the same spans on every machine.
class SampleClock {
public:
    // `sampleRate` in Hz (> 0).
    explicit SampleClock(int sampleRate);

    // The frames owed for the next `seconds` (>= 0; the fraction is carried to the next span).
    int Take(double seconds);
    int sampleRate() const { return rate_; }
    // Frames handed out since construction.
    int64_t framesTaken() const { return taken_; }

private:
    int rate_;
    double seconds_ = 0.0;  // every span so far
    int64_t taken_ = 0;
};

}  // namespace sv
