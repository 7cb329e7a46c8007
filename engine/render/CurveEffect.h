#pragma once
#include <cmath>
#include <type_traits>

#include "engine/core/Float4.h"

namespace sv {

// The map from drawn world points to presented ones, and the shadow cast, that a draw-time
// effect makes: an Affine2's terms and a shadow's, in `F` (float, or Float4 for four effects).
template <class F>
struct CurveMap {
    F a, b, c, d, tx, ty;
    F shadow, shadowX, shadowY;
};

// A draw-time effect's numbers in `F` (float, or Float4 for four effects at once), as an
// effect curve's shape writes them: the drawing is scaled and turned about the pivot and moved
// by the offset (world units; degrees counter-clockwise), and casts a shadow that dark (0..1)
// at that distance. What a shape leaves alone changes nothing.
template <class F>
struct CurveEffect {
    F pivotX{}, pivotY{};
    F offsetX{}, offsetY{};
    F scaleX = F{} + 1.f, scaleY = F{} + 1.f;
    F rotation{};
    F shadow{}, shadowX{}, shadowY{};

    // Move the pivot to the origin, scale along the world axes, turn, then move back and on:
    // the product written out, term for term as the three maps multiplied would give it,
    // since every running effect asks for it every frame.
    CurveMap<F> Map() const {
        const F r = rotation * (3.14159265358979323846f / 180.f);
        // A wiggle's or a sway's few degrees: the series to the r^7 and r^8 terms are exact
        // in float here (the next terms are below 1e-9), without a call. Summed in pairs of
        // terms (r^2 and r^4 worked out first) rather than nested one in the next, which makes
        // a chain of dependent operations half as long.
        const F r2 = r * r, r4 = r2 * r2;
        F sn = r * ((1.f - r2 * (1.f / 6.f)) + r4 * ((1.f / 120.f) - r2 * (1.f / 5040.f)));
        F cs = (1.f - r2 * 0.5f) + r4 * (((1.f / 24.f) - r2 * (1.f / 720.f)) + r4 * (1.f / 40320.f));
        // A larger turn: the library's, lane by lane.
        if constexpr (std::is_same_v<F, float>) {
            if (!(r > -0.25f && r < 0.25f)) BigTurn(r, cs, sn);
        } else if (const auto big = (r <= -0.25f) | (r >= 0.25f); AnyLane(big)) {
            for (int k = 0; k < 4; ++k)
                if (big[k]) {
                    float c = 0.f, s = 0.f;
                    BigTurn(r[k], c, s);
                    cs[k] = c;
                    sn[k] = s;
                }
        }
        CurveMap<F> m;
        m.a = cs * scaleX;
        m.b = sn * scaleX;
        m.c = -sn * scaleY;
        m.d = cs * scaleY;
        m.tx = m.a * -pivotX + m.c * -pivotY + (pivotX + offsetX);
        m.ty = m.b * -pivotX + m.d * -pivotY + (pivotY + offsetY);
        m.shadow = shadow;
        m.shadowX = shadowX;
        m.shadowY = shadowY;
        return m;
    }

private:
    static void BigTurn(float r, float& cs, float& sn) {
        cs = std::cos(r);
        sn = std::sin(r);
    }
};

}  // namespace sv
