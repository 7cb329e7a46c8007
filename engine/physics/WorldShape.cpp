/*
 * Maps a collider's outline to world space once, so that the circle, point and ray tests need no
 * matrix. Each setter replaces kind, point count and bounds together, and ContainsPoint relies on
 * those bounds to reject early. Polygon tests pair an even-odd inside check with a walk over the
 * edges, where j trails i by one and starts at the last point, so the closing edge is included.
 */
#include "engine/physics/WorldShape.h"

#include <cmath>

namespace sv {

namespace {

// Zero when the vectors are parallel; the sign tells on which side of a the vector b lies.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Squared distance from p to the segment ab.
float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.LengthSquared();
    // A zero-length segment gives t = 0, which measures to a and avoids dividing by zero. For a =
    // (0,0), b = (4,0), p = (6,3), t is 24 / 16 = 1.5, clamped to 1, and the result is 4 + 9 = 13.
    float t = len2 > 0.f ? (p - a).Dot(ab) / len2 : 0.f;
    t = std::clamp(t, 0.f, 1.f);
    return (a + ab * t - p).LengthSquared();
}

// Even-odd crossing test: works for concave outlines and either winding.
bool InsideOutline(std::span<const Vec2> pts, Vec2 p) {
    bool inside = false;
    const size_t n = pts.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = pts[i], b = pts[j];
        // A corner exactly at p's height counts as below, so a crossing through it is not counted
        // twice. Horizontal edges fail the test, which keeps the divisor below from being zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

}  // namespace

Vec2* WorldShape::Resize(size_t count) {
    count_ = count;
    // Must choose the same storage as points(), which also decides by count_. more_ is not shrunk
    // for small outlines, so its own size says nothing about the current shape.
    if (count <= kInline) return inline_.data();
    more_.resize(count);
    return more_.data();
}

void WorldShape::SetNone() {
    kind = Kind::None;
    count_ = 0;
    bounds = {};
}

void WorldShape::SetCircle(Vec2 worldCenter, float worldRadius) {
    kind = Kind::Circle;
    center = worldCenter;
    // A negative radius becomes 0, which leaves a single point that can still be hit.
    radius = std::max(0.f, worldRadius);
    count_ = 0;
    bounds = {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
}

void WorldShape::SetPolygon(const Affine2& m, std::span<const Vec2> local, Vec2 offset) {
    kind = Kind::Polygon;
    Vec2* out = Resize(local.size());
    // Reset first, or the box would still cover the previous outline.
    bounds = {};
    for (size_t i = 0; i < local.size(); ++i) {
        out[i] = m.Apply(local[i] + offset);
        bounds.Add(out[i]);
    }
}

bool WorldShape::OverlapsCircle(Vec2 c, float r) const {
    switch (kind) {
        case Kind::None:
            return false;
        case Kind::Circle: {
            const float reach = radius + r;
            return (c - center).LengthSquared() <= reach * reach;
        }
        case Kind::Polygon: {
            const auto points = this->points();
            if (points.empty()) return false;
            // A small circle deep inside a large polygon comes near no edge, so the edge walk
            // alone would miss it.
            if (points.size() >= 3 && InsideOutline(points, c)) return true;
            const float r2 = r * r;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
                if (SegmentDistanceSquared(c, points[j], points[i]) <= r2) return true;
            return false;
        }
    }
    return false;
}

bool WorldShape::ContainsPoint(Vec2 p) const {
    if (!bounds.Contains(p)) return false;
    if (kind == Kind::Circle) return (p - center).LengthSquared() <= radius * radius;
    const auto points = this->points();
    if (kind != Kind::Polygon || points.empty()) return false;
    if (points.size() >= 3 && InsideOutline(points, p)) return true;
    // The crossing test is undecided exactly on the outline; count the edge as inside.
    constexpr float kOnEdge = 1e-12f;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        if (SegmentDistanceSquared(p, points[j], points[i]) <= kOnEdge) return true;
    return false;
}

bool WorldShape::Raycast(Vec2 origin, Vec2 dir, float maxDistance, float& distance, Vec2& normal) const {
    switch (kind) {
        case Kind::None:
            return false;
        case Kind::Circle: {
            const Vec2 rel = origin - center;
            // With a unit dir, the hit distances solve t² + 2bt + c = 0. c is positive only when
            // the origin is outside the circle.
            const float c = rel.LengthSquared() - radius * radius;
            if (c <= 0.f) {
                distance = 0.f;
                normal = -dir;
                return true;
            }
            const float b = rel.Dot(dir);
            const float disc = b * b - c;
            if (b > 0.f || disc < 0.f) return false;  // pointing away, or passing by
            // The smaller root is the entry point. From (-5,0) along (1,0) towards a circle of
            // radius 2 at the origin: c = 21, b = -5, disc = 4, t = 5 - 2 = 3.
            const float t = -b - std::sqrt(disc);
            if (t > maxDistance) return false;
            distance = std::max(0.f, t);
            normal = (origin + dir * distance - center).Normalized();
            return true;
        }
        case Kind::Polygon: {
            const auto points = this->points();
            if (points.size() < 2) return false;
            if (points.size() >= 3 && InsideOutline(points, origin)) {
                distance = 0.f;
                normal = -dir;
                return true;
            }
            // Shrinks with each hit, so the edge order does not matter and the nearest edge wins.
            float best = maxDistance;
            bool hit = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vec2 a = points[j];
                const Vec2 e = points[i] - a;
                const float denom = Cross(dir, e);
                if (denom == 0.f) continue;  // parallel: a grazing edge is met by its neighbours
                const Vec2 ao = a - origin;
                // Solves origin + dir * t = a + e * s. From (-2,0) along (1,0) against the edge
                // (0,1) to (0,-1): denom = -2, t = -4 / -2 = 2, s = -1 / -2 = 0.5, a hit halfway
                // along the edge.
                const float t = Cross(ao, e) / denom;
                const float s = Cross(ao, dir) / denom;
                if (t < 0.f || t > best || s < 0.f || s > 1.f) continue;
                best = t;
                hit = true;
                Vec2 n = Vec2{e.y, -e.x}.Normalized();
                // Which side the perpendicular points to depends on the winding, so it is turned
                // to face the ray.
                if (n.Dot(dir) > 0.f) n = -n;
                normal = n;
            }
            if (hit) distance = best;
            return hit;
        }
    }
    return false;
}

}  // namespace sv
