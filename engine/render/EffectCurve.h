#pragma once
#include "engine/core/Vec2.h"

namespace sv {

struct DrawEffect;

// A short draw-time effect that is a function of its own progress: the presentation works it
// out every frame from the game time, so that whatever started it is not stepped at all.
// `shape` writes into `out` the effect at progress `t` (0 at the start, below 1) for a target
// whose world position is `anchor`, from `params`; the effect ends by itself after `seconds`
// of game time (at once when `seconds` is not above 0).
struct EffectCurve {
    using Shape = void (*)(float t, Vec2 anchor, const float* params, DrawEffect& out);
    static constexpr int kParams = 4;

    Shape shape = nullptr;
    float params[kParams] = {};
    float seconds = 0.f;
};

}  // namespace sv
