#pragma once
#include <algorithm>
#include <limits>

#include "engine/core/Vec2.h"

namespace sv {

// An axis-aligned box in world units. The default box is empty: it contains nothing and
// intersects nothing (a disabled collider reports such bounds).
struct Aabb2 {
    Vec2 min{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    Vec2 max{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};

    constexpr bool empty() const { return !(min.x <= max.x && min.y <= max.y); }
    constexpr Vec2 center() const {
        return empty() ? Vec2{} : Vec2{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    }
    // Width and height (zero when empty).
    constexpr Vec2 size() const { return empty() ? Vec2{} : Vec2{max.x - min.x, max.y - min.y}; }
    // Half the size.
    constexpr Vec2 extents() const { return size() * 0.5f; }
    // True when the point lies inside or on the edge.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // True when the two boxes share at least one point (never for an empty box).
    constexpr bool Intersects(const Aabb2& o) const {
        return !empty() && !o.empty() && min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y &&
               o.min.y <= max.y;
    }
    // Grows the box to contain `p`.
    void Add(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
};

}  // namespace sv
