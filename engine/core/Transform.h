#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Vec3.h"

namespace sv {

class SceneObject;

// Where a scene object is: local position, rotation about z (degrees, counter-clockwise) and
// scale relative to its parent, and the world values composed through the hierarchy. The
// world map is an affine matrix, so a rotated child of a non-uniformly scaled parent shears
// as it should. World z adds the parents' z; world rotation adds the parents' rotations.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        MarkDirty();
    }
    // Local rotation about z in degrees, as set (not wrapped).
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    // World position (z included). The world values are read many times a frame and are
    // mostly clean: the check is inline, the recomputing is not.
    Vec3 position() const {
        if (dirty_) Recompute();
        return {world_.tx, world_.ty, worldZ_};
    }
    void SetPosition(Vec3 p) {
        if (!parent_) return SetLocalPosition(p);
        SetPositionUnderParent(p);
    }
    // World rotation about z in degrees: the sum of the local rotations up the hierarchy.
    float rotation() const {
        if (dirty_) Recompute();
        return worldRotation_;
    }
    void SetRotation(float degrees);
    // World scale: the product of the local scales up the hierarchy (ignores shear).
    Vec3 lossyScale() const {
        if (dirty_) Recompute();
        return worldScale_;
    }

    // The local-to-world map of the xy plane.
    const Affine2& localToWorld() const {
        if (dirty_) Recompute();
        return world_;
    }
    Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return localToWorld().Inverse().Apply(world); }

    // Parent and children.
    SceneObject* parent() const { return parent_; }
    // Moves under `parent` (null: to the root), keeping the world position, rotation and
    // scale when `keepWorld`, else keeping the local values. Appends as the last child.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const;
    const std::vector<SceneObject*>& children() const { return children_; }
    // Position among the siblings (or among the roots).
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    // The root of this object's hierarchy.
    SceneObject& root() const;
    // True when `ancestor` is this object or one of its parents.
    bool IsChildOf(const SceneObject& ancestor) const;

    // A stamp that grows whenever this transform's world map may have changed (its own
    // values or any parent's). Colliders compare it to know when to follow.
    uint64_t changeStamp() const { return changeStamp_; }
    // The newest stamp handed to any transform: unchanged means no transform has moved.
    static uint64_t latestChangeStamp() { return latestStamp_; }

private:
    friend class SceneObject;
    friend class Engine;
    // Marks this transform and everything under it as moved. Inline for the common case of a
    // transform moved again before anything read it (a tween, a drag: every frame).
    void MarkDirty() {
        // Invariant: a dirty transform has only dirty descendants, so the walk can stop here.
        if (dirty_) {
            changeStamp_ = ++latestStamp_;
            return;
        }
        MarkTreeDirty();
    }
    void MarkTreeDirty();
    void SetPositionUnderParent(Vec3 p);
    void Recompute() const;
    std::vector<SceneObject*>& SiblingList() const;

    SceneObject& owner_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0.f;
    Vec3 localScale_{1.f, 1.f, 1.f};

    mutable bool dirty_ = true;
    mutable Affine2 world_{};
    mutable float worldZ_ = 0.f;
    mutable float worldRotation_ = 0.f;
    mutable Vec3 worldScale_{1.f, 1.f, 1.f};
    uint64_t changeStamp_ = 0;
    static inline uint64_t latestStamp_ = 0;  // the newest stamp handed out
};

}  // namespace sv
