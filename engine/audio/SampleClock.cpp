#include "engine/audio/SampleClock.h"

#include <cassert>
#include <cmath>

namespace sv {

SampleClock::SampleClock(int sampleRate) : rate_(sampleRate) {
    assert(sampleRate > 0);
}

int SampleClock::Take(double seconds) {
    assert(seconds >= 0.0);
    // Rounding the running total (rather than each span) keeps the error under half a frame
    // however many spans there are.
    seconds_ += seconds;
    const int64_t due = std::llround(seconds_ * rate_);
    const int64_t frames = due > taken_ ? due - taken_ : 0;
    taken_ += frames;
    return static_cast<int>(frames);
}

}  // namespace sv
