#pragma once
#include "engine/physics/Collider.h"

namespace sv {

// A disc of `radius` around `offset`, in the object's local units. It stays a disc under
// any scale: its world radius is `radius` times the larger of the object's world x and y
// scale.
class CircleCollider : public Collider {
public:
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // Radius in local units (default 0.5; a negative radius counts as 0).
    float radius() const { return radius_; }
    void SetRadius(float radius);

    static void Reflect(TypeBuilder& t);

protected:
    void ComputeWorldShape(const Affine2& localToWorld, WorldShape& out) const override;
    bool FieldsChangedSinceBuild() const override {
        return offset_ != builtOffset_ || radius_ != builtRadius_;
    }
    void RememberBuiltFields() override;

private:
    Vec2 offset_{};
    float radius_ = 0.5f;
    Vec2 builtOffset_{};
    float builtRadius_ = 0.5f;
};

}  // namespace sv
