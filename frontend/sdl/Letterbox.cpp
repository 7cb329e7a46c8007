#include "frontend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace sv {

PixelRect Letterbox::Fit(int windowW, int windowH, float aspect) {
    windowW = std::max(1, windowW);
    windowH = std::max(1, windowH);
    PixelRect r{0, 0, windowW, windowH};
    if (!(aspect > 0.f)) return r;
    const float windowAspect = static_cast<float>(windowW) / static_cast<float>(windowH);
    // Within half a pixel of the aspect, bars would be a one-pixel seam: fill the window.
    if (windowAspect > aspect) {
        r.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowH) * aspect)));
        if (windowW - r.w <= 1) r.w = windowW;
        r.x = (windowW - r.w) / 2;
    } else {
        r.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowW) / aspect)));
        if (windowH - r.h <= 1) r.h = windowH;
        r.y = (windowH - r.h) / 2;
    }
    return r;
}

}  // namespace sv
