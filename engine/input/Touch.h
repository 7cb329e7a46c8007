#pragma once
#include "engine/core/Vec2.h"

namespace sv {

// Where a finger is in its life on the screen during one frame.
enum class TouchPhase {
    Began,       // went down this frame
    Moved,       // down, and moved since the last frame
    Stationary,  // down, and did not move since the last frame
    Ended,       // lifted this frame (reported for this one frame)
    Canceled,    // taken away by the system this frame (reported for this one frame, never "Ended")
};

// One finger on the screen in this frame's input snapshot. Positions are in pixels with the
// origin at the bottom-left corner of the screen.
struct Touch {
    int fingerId = 0;  // the lowest id free when the finger went down; kept until it lifts
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // pixels
    Vec2 deltaPosition;  // pixels moved since the last frame
};

}  // namespace sv
