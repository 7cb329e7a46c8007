/*
 * Composes world position, rotation and scale from the local values on demand. Setters store a
 * local value and mark the subtree dirty; the next world read calls Recompute, which first brings
 * a dirty parent up to date and then caches the result. Hierarchy edits work on the sibling list,
 * which is the parent's children or, for a root, the engine's root list, and then tell the engine.
 * A clean transform must not sit under a dirty parent, since its reads would return stale values.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace sv {

void Transform::MarkTreeDirty() {
    dirty_ = true;
    changeStamp_ = ++latestStamp_;
    for (SceneObject* c : children_) c->transform_.MarkDirty();
}

void Transform::Recompute() const {
    const Affine2 local = Affine2::FromTRS(localPosition_.xy(), localRotation_, localScale_.xy());
    if (parent_) {
        const Transform& p = parent_->transform_;
        if (p.dirty_) p.Recompute();
        world_ = p.world_ * local;
        worldZ_ = p.worldZ_ + localPosition_.z;
        worldRotation_ = p.worldRotation_ + localRotation_;
        worldScale_ = p.worldScale_.Scaled(localScale_);
    } else {
        world_ = local;
        worldZ_ = localPosition_.z;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetPositionUnderParent(Vec3 p) {
    const Transform& pt = parent_->transform_;
    // With an unrotated parent at (10, 0) scaled by 2, world (14, 0) becomes local (2, 0).
    const Vec2 local = pt.localToWorld().Inverse().Apply(p.xy());
    SetLocalPosition({local.x, local.y, p.z - pt.position().z});
}

void Transform::SetRotation(float degrees) {
    // World rotations add up, so 90 under a parent at 30 is stored as 60.
    SetLocalRotation(parent_ ? degrees - parent_->transform_.rotation() : degrees);
}

SceneObject* Transform::child(int index) const {
    assert(index >= 0 && index < childCount());
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

std::vector<SceneObject*>& Transform::SiblingList() const {
    return parent_ ? parent_->transform_.children_ : owner_.engine().roots_;
}

int Transform::siblingIndex() const {
    const auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), &owner_);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), &owner_);
    if (it == list.end()) return;
    list.erase(it);
    // The range is taken after the erase: among three siblings, index 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, &owner_);
    owner_.engine().HierarchyChanged();
}

SceneObject& Transform::root() const {
    SceneObject* o = &owner_;
    while (o->transform_.parent_) o = o->transform_.parent_;
    return *o;
}

bool Transform::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = &owner_; o; o = o->transform_.parent_)
        if (o == &ancestor) return true;
    return false;
}

void Transform::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    // An object cannot become its own descendant.
    if (parent && parent->transform_.IsChildOf(owner_)) {
        assert(false && "SetParent would make a cycle");
        return;
    }
    // Read before relinking, because a dirty transform recomputes through parent_, which must
    // still be the old parent.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    // SiblingList follows parent_, so the old list is fetched before the assignment and the new
    // one after it.
    auto& oldList = SiblingList();
    std::erase(oldList, &owner_);
    parent_ = parent;
    SiblingList().push_back(&owner_);

    if (keepWorld) {
        if (parent_) {
            const Transform& pt = parent_->transform_;
            const Vec3 ps = pt.lossyScale();
            // A parent scale of 0 cannot be divided out, so the world value is kept: 6 under 2
            // gives 3, 6 under 0 stays 6.
            auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
            localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
            localRotation_ = worldRot - pt.rotation();
            const Vec2 local = pt.localToWorld().Inverse().Apply(worldPos.xy());
            localPosition_ = {local.x, local.y, worldPos.z - pt.position().z};
        } else {
            localScale_ = worldScale;
            localRotation_ = worldRot;
            localPosition_ = worldPos;
        }
    }
    // The new parent may be clean while this subtree is not, or the reverse; force a recompute.
    dirty_ = false;
    // With the flag cleared, MarkDirty walks into the children instead of returning early.
    MarkDirty();
    owner_.engine().HierarchyChanged();
    // The new parent may differ in activity from the old one, which changes whether this subtree
    // is active.
    owner_.engine().UpdateActivity(owner_);
}

}  // namespace sv
