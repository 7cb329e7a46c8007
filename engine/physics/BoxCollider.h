#pragma once
#include "engine/physics/Collider.h"

namespace sv {

// A rectangle of `size` centred on `offset`, both in the object's local units.
class BoxCollider : public Collider {
public:
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // Width and height in local units (default 1 x 1).
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

    static void Reflect(TypeBuilder& t);

protected:
    void ComputeWorldShape(const Affine2& localToWorld, WorldShape& out) const override;
    void ComputePieces(std::vector<int>& indices, std::vector<int>& starts) const override;
    bool FieldsChangedSinceBuild() const override { return offset_ != builtOffset_ || size_ != builtSize_; }
    void RememberBuiltFields() override;

private:
    Vec2 offset_{};
    Vec2 size_{1.f, 1.f};
    Vec2 builtOffset_{};
    Vec2 builtSize_{1.f, 1.f};
};

}  // namespace sv
