#pragma once
#include "engine/core/Vec2.h"

namespace sv {

// The primary pointer in this frame's snapshot: the mouse, or on touch screens the finger that
// went down while no other was down (later fingers never take it over until it lifts).
struct PointerState {
    bool wentDown = false;  // pressed in this frame
    bool wentUp = false;    // released (or its touch cancelled) in this frame
    bool held = false;      // down in this frame, including the frame it went down
    Vec2 position;          // pixels, origin bottom-left; the last known place while up
};

}  // namespace sv
