#pragma once
#include "engine/core/Float4.h"
#include "engine/core/Vec2.h"
#include "engine/render/CurveEffect.h"
#include "engine/render/DrawEffect.h"

namespace sv {

// A short draw-time effect that is a function of its own progress: the presentation works it
// out every frame from the game time, so that whatever started it is not stepped at all. The
// effect at progress `t` (0 at the start, below 1) for a target whose world position is
// `anchor` comes from `params` by the curve's shape; it ends by itself after `seconds` of game
// time (at once when `seconds` is not above 0).
struct EffectCurve {
    static constexpr int kParams = 4;

    // Four curves of one shape side by side, lane k being one curve.
    struct Lanes {
        Float4 t, anchorX, anchorY;
        Float4 params[kParams];
    };
    // What a shape is: `one` writes into `out` one curve's effect; `four`, when a shape has
    // it, works out four curves' maps and shadows at once, lane by lane as `one` and the
    // effect's map would, where running reactions spend most of their frame, and writes them
    // to `maps[0..3]` and `shadows[0..3]`.
    struct Shape {
        void (*one)(float t, Vec2 anchor, const float* params, DrawEffect& out) = nullptr;
        void (*four)(const Lanes& in, Affine2* maps, CurveShadow* shadows) = nullptr;
    };

    const Shape* shape = nullptr;
    float params[kParams] = {};
    float seconds = 0.f;
};

// The shape of `S`, whose `template <class F> static void Of(F t, F anchorX, F anchorY,
// const F* params, CurveEffect<F>& out)` is written once for float and Float4 alike.
template <class S>
struct ShapeOf {
    static void One(float t, Vec2 anchor, const float* params, DrawEffect& out) {
        CurveEffect<float> e;
        S::Of(t, anchor.x, anchor.y, params, e);
        out = DrawEffect::Of(e);
    }
    static void Four(const EffectCurve::Lanes& in, Affine2* maps, CurveShadow* shadows) {
        CurveEffect<Float4> e;
        S::Of(in.t, in.anchorX, in.anchorY, in.params, e);
        e.Map().Store(maps, shadows);
    }
    static constexpr EffectCurve::Shape kShape{&One, &Four};
};

}  // namespace sv
