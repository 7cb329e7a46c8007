#pragma once
#include <cmath>

#include "engine/core/Vec2.h"

namespace sv {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). Composes rotation, non-uniform
// scale and translation, including the shear that a rotated child of a non-uniformly scaled
// parent gets.
struct Affine2 {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    // Translation * rotation (degrees, counter-clockwise) * scale.
    static Affine2 FromTRS(Vec2 t, float degrees, Vec2 s) {
        const float r = degrees * 3.14159265358979323846f / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // this * o: apply o first, then this.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // The inverse map; a singular map (zero scale) inverts to the identity translation-only map.
    Affine2 Inverse() const {
        const float det = Determinant();
        if (det == 0.f) return {1, 0, 0, 1, -tx, -ty};
        const float id = 1.f / det;
        const float ia = d * id, ib = -b * id, ic = -c * id, idd = a * id;
        return {ia, ib, ic, idd, -(ia * tx + ic * ty), -(ib * tx + idd * ty)};
    }
};

}  // namespace sv
