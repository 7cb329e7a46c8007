#pragma once
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/Affine2.h"
#include "engine/core/Float4.h"
#include "engine/core/Vec2.h"

namespace sv {

// The shadow a drawing casts under a draw-time effect.
struct CurveShadow {
    float alpha = 0.f;  // 0: none
    Vec2 offset{};      // world units
};

// The map from drawn world points to presented ones, and the shadow cast, that a draw-time
// effect makes: an Affine2's terms and a shadow's, in `F` (float, or Float4 for four effects).
template <class F>
struct CurveMap {
    F a, b, c, d, tx, ty;
    F shadow, shadowX, shadowY;

    // Four effects' maps and shadows, worked out lane by lane, written one after another: a
    // transpose of the lanes (four maps are six groups of four floats, four shadows three).
    void Store(Affine2* maps, CurveShadow* shadows) const requires std::is_same_v<F, Float4> {
        static_assert(sizeof(Affine2) == 6 * sizeof(float) && sizeof(CurveShadow) == 3 * sizeof(float));
        const Float4 ab01 = __builtin_shufflevector(a, b, 0, 4, 1, 5);  // a0 b0 a1 b1
        const Float4 ab23 = __builtin_shufflevector(a, b, 2, 6, 3, 7);
        const Float4 cd01 = __builtin_shufflevector(c, d, 0, 4, 1, 5);
        const Float4 cd23 = __builtin_shufflevector(c, d, 2, 6, 3, 7);
        const Float4 t01 = __builtin_shufflevector(tx, ty, 0, 4, 1, 5);  // tx0 ty0 tx1 ty1
        const Float4 t23 = __builtin_shufflevector(tx, ty, 2, 6, 3, 7);
        const Float4 rows[6] = {
            __builtin_shufflevector(ab01, cd01, 0, 1, 4, 5),  // a0 b0 c0 d0
            __builtin_shufflevector(t01, ab01, 0, 1, 6, 7),   // tx0 ty0 a1 b1
            __builtin_shufflevector(cd01, t01, 2, 3, 6, 7),   // c1 d1 tx1 ty1
            __builtin_shufflevector(ab23, cd23, 0, 1, 4, 5), __builtin_shufflevector(t23, ab23, 0, 1, 6, 7),
            __builtin_shufflevector(cd23, t23, 2, 3, 6, 7),
        };
        std::memcpy(maps, rows, sizeof(rows));
        const Float4 sx01 = __builtin_shufflevector(shadow, shadowX, 0, 4, 1, 5);  // s0 x0 s1 x1
        const Float4 sx23 = __builtin_shufflevector(shadow, shadowX, 2, 6, 3, 7);
        const Float4 x1y1 = __builtin_shufflevector(sx01, shadowY, 3, 5, 3, 5);
        const Float4 cast[3] = {
            __builtin_shufflevector(sx01, shadowY, 0, 1, 4, 2),  // s0 x0 y0 s1
            __builtin_shufflevector(x1y1, sx23, 0, 1, 4, 5),     // x1 y1 s2 x2
            __builtin_shufflevector(shadowY, sx23, 2, 6, 7, 3),  // y2 s3 x3 y3
        };
        std::memcpy(shadows, cast, sizeof(cast));
    }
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
