/*
 * Turns a local size and offset into a four-cornered world polygon for the base collider. The
 * setters call ShapeChanged after storing, and RememberBuiltFields keeps the copies that
 * FieldsChangedSinceBuild compares against.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Reflect(TypeBuilder& t) {
    Collider::Reflect(t);
    t.Field("offset", &BoxCollider::offset_);
    t.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::ComputeWorldShape(const Affine2& m, WorldShape& out) const {
    // A negative size means the same box as its absolute value.
    const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    // Counter-clockwise from the lower left, matching indices 0 to 3 in ComputePieces; size (2,
    // -1) gives hx 1 and hy 0.5.
    const Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    out.SetPolygon(m, corners, offset_);
}

void BoxCollider::ComputePieces(std::vector<int>& indices, std::vector<int>& starts) const {
    indices.assign({0, 1, 2, 3});
    starts.assign({0, 4});
}

void BoxCollider::RememberBuiltFields() {
    builtOffset_ = offset_;
    builtSize_ = size_;
}

}  // namespace sv
