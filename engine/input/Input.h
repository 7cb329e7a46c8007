#pragma once
#include <span>
#include <string_view>

#include "engine/input/PointerState.h"
#include "engine/input/Touch.h"

namespace sv {

// Game code's view of this frame's input snapshot (taken at the start of the frame by the
// running input system; everything reads empty when none runs). Positions are in pixels with
// the origin at the bottom-left corner of the screen.
class Input {
public:
    // Number of fingers in this frame's snapshot (ended and cancelled ones included).
    static int touchCount();
    // The finger at `index` (0 = the oldest); asserts on a bad index (an ended touch in release).
    static const Touch& GetTouch(int index);
    // Every finger of this frame, oldest first.
    static std::span<const Touch> touches();
    // With multi-touch off only the first finger down is reported.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // The primary pointer (mouse, or the first finger): pressed / released / down this frame.
    static bool pointerWentDown();
    static bool pointerWentUp();
    static bool pointerHeld();
    // Its position in pixels (the last known place while it is up).
    static Vec2 pointerPosition();
    static const PointerState& pointer();

    // True when the key `name` (lower case, e.g. "escape") was pressed for this frame.
    static bool keyWentDown(std::string_view name);
    // True when the player asked to go back this frame (Escape on a desktop, the back button
    // on a phone); what that means is the game's to decide.
    static bool backRequested();
};

}  // namespace sv
