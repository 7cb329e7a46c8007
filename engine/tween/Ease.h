#pragma once
#include <algorithm>

namespace sv {

// Easing curves for tweens; OutQuad unless said.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce
};

// The eased progress for linear progress t in [0, 1]; exactly 0 at 0 and 1 at 1.
float EaseCurve(Ease ease, float t);
// The same; a linear tween, the commonest kind (things moved at a steady pace), without a call.
inline float EaseValue(Ease ease, float t) {
    return ease == Ease::Linear ? std::clamp(t, 0.f, 1.f) : EaseCurve(ease, t);
}

}  // namespace sv
