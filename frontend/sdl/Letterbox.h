#pragma once

namespace sv {

// A rectangle in window pixels, origin top-left (as the window system counts).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// Fits landscape content of a fixed aspect into a window of any shape: the largest centred
// rectangle of that aspect, with bars on the two sides or above and below.
class Letterbox {
public:
    // The game's content aspect, width over height.
    static constexpr float kContentAspect = 16.f / 9.f;

    // The content rectangle inside a `windowW` x `windowH` pixel window (at least 1 x 1).
    static PixelRect Fit(int windowW, int windowH, float aspect = kContentAspect);
};

}  // namespace sv
