#pragma once

namespace sv {

// The size of the screen (or window) in pixels. The frontend or the headless driver sets it
// on the running input system; without one the reference size 1920 x 1080 is reported.
class Screen {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    // Width in pixels.
    static int width();
    // Height in pixels.
    static int height();
    // Sets the size in pixels on the running input system (ignored when none runs).
    static void SetSize(int width, int height);
};

}  // namespace sv
