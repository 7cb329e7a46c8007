#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace sv {

// An outline of at least three points in the object's local units, in order, either winding,
// convex or not (it must not cross itself). The default is the unit square.
class PolygonCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    static void Reflect(TypeBuilder& t);

protected:
    void ComputeWorldShape(const Affine2& localToWorld, WorldShape& out) const override;
    void ComputePieces(std::vector<int>& indices, std::vector<int>& starts) const override;
    bool FieldsChangedSinceBuild() const override { return points_ != builtPoints_; }
    void RememberBuiltFields() override { builtPoints_ = points_; }

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<Vec2> builtPoints_;
};

}  // namespace sv
