#pragma once
#include <algorithm>

#include "engine/core/Affine2.h"
#include "engine/core/Vec2.h"

namespace sv {

// An axis-aligned box: world units for bounds, canvas units or pixels where a function says so.
struct AxisBox {
    Vec2 min{};
    Vec2 max{};

    constexpr Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    constexpr Vec2 size() const { return max - min; }
    // Half the size.
    constexpr Vec2 extents() const { return size() * 0.5f; }
    // Inclusive of the edges.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool operator==(const AxisBox&) const = default;

    // The smallest box holding the four corners of `local` mapped through `m`.
    static AxisBox Transformed(const Affine2& m, const AxisBox& local) {
        const Vec2 c[4] = {m.Apply(local.min), m.Apply({local.max.x, local.min.y}), m.Apply(local.max),
                           m.Apply({local.min.x, local.max.y})};
        AxisBox out{c[0], c[0]};
        for (const Vec2& p : c) {
            out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
            out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
        }
        return out;
    }
};

}  // namespace sv
