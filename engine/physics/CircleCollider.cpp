/*
 * Supplies a disc to the base collider, whose ComputePieces it leaves alone because a circle has
 * no corners to split.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(CircleCollider);

void CircleCollider::Reflect(TypeBuilder& t) {
    Collider::Reflect(t);
    t.Field("offset", &CircleCollider::offset_);
    t.Field("radius", &CircleCollider::radius_);
}

void CircleCollider::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider::ComputeWorldShape(const Affine2& m, WorldShape& out) const {
    // The lengths of the mapped unit axes are the world scales along them (shear included).
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    // A single radius cannot follow unequal scales, so the larger wins: radius 0.5 under scale (2,
    // 3) becomes 1.5, and radius -1 becomes 0.
    out.SetCircle(m.Apply(offset_), std::max(0.f, radius_) * std::max(sx, sy));
}

void CircleCollider::RememberBuiltFields() {
    builtOffset_ = offset_;
    builtRadius_ = radius_;
}

}  // namespace sv
