#pragma once
#include "engine/core/Affine2.h"
#include "engine/core/Vec2.h"
#include "engine/render/CurveEffect.h"

namespace sv {

// One draw-time effect on what an object and its children draw: the drawing is scaled and
// turned about `pivot`, moved by `offset`, and may cast a soft shadow. The transform and the
// renderers' fields stay exactly as they are; only the draw list sees the effect. The shadow
// is cast by the object's own renderers, just behind each.
struct DrawEffect {
    Vec2 pivot{};          // world units: the point that scale and turn keep in place
    Vec2 offset{};         // world units
    Vec2 scale{1.f, 1.f};  // factors along the world's x and y (pulse, squash, stretch)
    float rotation = 0.f;  // degrees, counter-clockwise (a wiggle)
    float shadow = 0.f;    // 0..1: how dark the shadow under the drawing is; 0 casts none
    Vec2 shadowOffset{};   // world units from the presented drawing to its shadow

    // The same numbers, and back.
    CurveEffect<float> Numbers() const {
        return {pivot.x, pivot.y,  offset.x, offset.y,       scale.x,
                scale.y, rotation, shadow,   shadowOffset.x, shadowOffset.y};
    }
    static DrawEffect Of(const CurveEffect<float>& n) {
        return {{n.pivotX, n.pivotY},  {n.offsetX, n.offsetY}, {n.scaleX, n.scaleY}, n.rotation, n.shadow,
                {n.shadowX, n.shadowY}};
    }
    // The shadow it casts.
    CurveShadow Cast() const { return {shadow, shadowOffset}; }
    // The map from drawn world points to presented ones.
    Affine2 Map() const {
        const CurveMap<float> m = Numbers().Map();
        return {m.a, m.b, m.c, m.d, m.tx, m.ty};
    }
};

}  // namespace sv
