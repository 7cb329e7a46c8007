#pragma once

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
float EaseValue(Ease ease, float t);

}  // namespace sv
