#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/physics/Aabb2.h"

namespace sv {

// A collider's outline in world space, with the exact tests that queries make after the
// broadphase. A polygon may be concave and wound either way (a mirrored object flips it).
struct WorldShape {
    enum class Kind : uint8_t { None, Circle, Polygon };

    Kind kind = Kind::None;
    Vec2 center;         // circle centre
    float radius = 0.f;  // circle radius (world units)
    Aabb2 bounds;        // empty for None

    // The polygon outline, in order.
    std::span<const Vec2> points() const {
        return {count_ <= kInline ? inline_.data() : more_.data(), count_};
    }

    // No shape: every test misses.
    void SetNone();
    void SetCircle(Vec2 worldCenter, float worldRadius);
    // The outline `local` (object space, moved by `offset`) mapped by `localToWorld`.
    void SetPolygon(const Affine2& localToWorld, std::span<const Vec2> local, Vec2 offset);

    // True when some point of the shape lies within `r` of `c` (touching counts).
    bool OverlapsCircle(Vec2 c, float r) const;
    // True when `p` lies inside the shape or on its edge.
    bool ContainsPoint(Vec2 p) const;
    // The first point where the ray from `origin` along the unit vector `dir` meets the shape
    // within `maxDistance`: its distance and the surface normal there. A ray that starts inside
    // hits at distance 0 with the normal facing back along the ray.
    bool Raycast(Vec2 origin, Vec2 dir, float maxDistance, float& distance, Vec2& normal) const;

private:
    // Boxes and small polygons keep their corners here, next to the rest, so that a query
    // touches one block of memory per collider.
    static constexpr size_t kInline = 4;
    Vec2* Resize(size_t count);

    size_t count_ = 0;
    std::array<Vec2, kInline> inline_{};
    std::vector<Vec2> more_;
};

}  // namespace sv
