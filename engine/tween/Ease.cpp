/*
 * Maps linear tween progress to eased progress with closed-form curves that keep no state.
 * EaseCurve clamps its input, settles both ends, then picks a formula by kind; only the bounce has
 * a helper.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace sv {

namespace {
constexpr float kPi = 3.14159265358979323846f;
float OutBounce(float t) {
    // Four arcs of one parabola, where n = d * d makes them meet at 1: at t = 1/d the first gives
    // 1, and the second gives 0.25 + 0.75.
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}
}  // namespace

float EaseCurve(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Returning the ends here keeps them free of rounding in the formulas below.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // Sets how far the Back curves overshoot: at t = 0.5 InBack gives about -0.088 and OutBack
    // about 1.088, so results can leave [0, 1].
    constexpr float s = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.f;
            return u * u * u + 1.f;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4.f * t * t * t : (t - 1.f) * (2.f * t - 2.f) * (2.f * t - 2.f) + 1.f;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InBack:
            return t * t * ((s + 1.f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.f;
            return u * u * ((s + 1.f) * u + s) + 1.f;
        }
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

}  // namespace sv
