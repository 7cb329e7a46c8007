#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace sv::monkey {

// One touch event of a stream, applied before frame `frame` (counted from the stream's start).
struct TouchEvent {
    enum class Kind { Down, Move, Up, Cancel };
    int frame = 0;
    int finger = 0;  // 0 to 3
    Kind kind = Kind::Down;
    Vec2 screen;  // pixels, origin bottom-left; may lie outside the window
};

// A seeded burst of random touches, as a child's fingers give them: taps, long drags, drags
// that leave the window, swipes, presses held still, touches the system cancels, and other
// fingers (1 to 3) pressing while one is down. Every finger is up at the end; a stream with
// a cancelled touch ends with a tap, whose end finishes a drag the cancel left going.
class TouchStream {
public:
    // The kinds of gesture, for the description.
    enum class Gesture { Tap, LongDrag, DragOffWindow, Swipe, Hold, Cancelled };

    // A stream from `seed` of 1 to `maxGestures` gestures inside a window of `width` x
    // `height` pixels; most begin on one of `targets` (screen points of things to touch).
    static TouchStream Make(uint64_t seed, const std::vector<Vec2>& targets, int width, int height,
                            int maxGestures);

    const std::vector<TouchEvent>& events() const { return events_; }
    // Finger presses in the stream.
    int touches() const { return touches_; }
    // The frame of the last event.
    int lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    // One line per gesture: kind, finger, first frame and where it went (pixels).
    std::string Describe() const;

private:
    struct Planned {
        Gesture gesture;
        int finger;
        int frame;
        Vec2 from, to;
    };
    std::vector<TouchEvent> events_;
    std::vector<Planned> plan_;
    int touches_ = 0;
};

}  // namespace sv::monkey
