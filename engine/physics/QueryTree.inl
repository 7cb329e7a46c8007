#pragma once
// Walks of QueryTree (templates, so the visits are inlined).
#include <cmath>
#include <limits>

namespace sv {

template <class F>
void QueryTree::Query(const Aabb2& box, F&& visit) const {
    if (!nodes_.empty()) {
        uint32_t stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const uint32_t at = stack[--top];
            const Node& n = nodes_[at];
            if (!n.bounds.Intersects(box)) continue;
            if (n.count == 0) {
                stack[top++] = n.first;
                stack[top++] = at + 1;
                continue;
            }
            for (uint32_t i = n.first; i < n.first + n.count; ++i)
                if (items_[i].collider && items_[i].bounds.Intersects(box)) visit(items_[i].collider);
        }
    }
    if (growingCount_ > 0) {
        GrowingBoxVisitor<F> v{this, box, visit};
        growing_->Query(&v, ToB2(box));
    }
}

template <class F>
void QueryTree::RayCast(Vec2 origin, Vec2 dir, float length, F&& visit) const {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const Vec2 inverse{dir.x != 0.f ? 1.f / dir.x : kInf, dir.y != 0.f ? 1.f / dir.y : kInf};
    if (!nodes_.empty()) {
        uint32_t stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const uint32_t at = stack[--top];
            const Node& n = nodes_[at];
            if (!RayMeets(n.bounds, origin, inverse, length)) continue;
            if (n.count == 0) {
                stack[top++] = n.first;
                stack[top++] = at + 1;
                continue;
            }
            for (uint32_t i = n.first; i < n.first + n.count; ++i)
                if (items_[i].collider && RayMeets(items_[i].bounds, origin, inverse, length))
                    visit(items_[i].collider);
        }
    }
    if (growingCount_ > 0) {
        GrowingRayVisitor<F> v{this, origin, inverse, length, visit};
        b2RayCastInput input;
        input.p1.Set(origin.x, origin.y);
        input.p2.Set(origin.x + dir.x * length, origin.y + dir.y * length);
        input.maxFraction = 1.f;
        growing_->RayCast(&v, input);
    }
}

// Slab test; an infinite inverse stands for a direction parallel to that axis.
inline bool QueryTree::RayMeets(const Aabb2& b, Vec2 o, Vec2 inv, float length) {
    float lo = 0.f, hi = length;
    if (std::isinf(inv.x)) {
        if (o.x < b.min.x || o.x > b.max.x) return false;
    } else {
        float t0 = (b.min.x - o.x) * inv.x, t1 = (b.max.x - o.x) * inv.x;
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    }
    if (std::isinf(inv.y)) {
        if (o.y < b.min.y || o.y > b.max.y) return false;
    } else {
        float t0 = (b.min.y - o.y) * inv.y, t1 = (b.max.y - o.y) * inv.y;
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    }
    return lo <= hi;
}

}  // namespace sv
