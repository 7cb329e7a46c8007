/*
 * Ties a collider component to the physics world and answers queries about its shape. Enabling
 * registers it with the world and disabling takes it out, and world_ marks the time in between;
 * shape changes just set dirty flags and notify the world. The query methods check their
 * preconditions, call SyncIfMoved and read shape_ last, since reading it earlier could give an
 * outline from before a move.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace sv {

namespace {
uint64_t NextCreationOrder() {
    static uint64_t order = 0;
    return ++order;
}
}  // namespace

// The rank is taken at construction: scene loading and copying construct components in
// document order, before any of them is attached or enabled.
Collider::Collider() : creationOrder_(NextCreationOrder()) {}

Collider::~Collider() {
    // Still set when the collider dies without WhenDisabled having run; the world could otherwise
    // keep a dangling pointer.
    if (world_) world_->RemoveCollider(*this);
}

void Collider::Reflect(TypeBuilder& t) {
    t.Field("isTrigger", &Collider::isTrigger_);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (world_) world_->UpdateSensors(*this);
}

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    piecesDirty_ = true;
    if (world_) world_->MarkShapesDirty();
}

void Collider::ComputePieces(std::vector<int>& indices, std::vector<int>& starts) const {
    indices.clear();
    // The lone 0 is the closing total, so this reads as zero pieces.
    starts.assign(1, 0);
}

void Collider::WhenEnabled() {
    world_ = object().engine().module<PhysicsWorld>();
    if (world_) world_->AddCollider(*this);
}

void Collider::WhenDisabled() {
    if (world_) world_->RemoveCollider(*this);
    world_ = nullptr;
}

bool Collider::isLive() const {
    if (!body_ || !isActiveAndEnabled()) return false;
    for (const SceneObject* o = &object(); o; o = o->transform().parent())
        if (o->destroyPending()) return false;
    return true;
}

Aabb2 Collider::bounds() const {
    if (!world_ || !body_) return {};
    world_->SyncIfMoved();
    return shape_.bounds;
}

bool Collider::OverlapPoint(Vec2 p) const {
    if (!world_ || !isLive() || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    world_->SyncIfMoved();
    return shape_.ContainsPoint(p);
}

bool Collider::OverlapsCircle(Vec2 c, float r) const {
    // Written as !(r > 0) so that a NaN radius is rejected along with zero and negative ones.
    if (!world_ || !isLive() || !(r > 0.f) || !std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y))
        return false;
    world_->SyncIfMoved();
    return shape_.OverlapsCircle(c, r);
}

bool Collider::Raycast(Vec2 origin, Vec2 direction, float maxDistance, RayHit& hit) const {
    // Unit length makes d a distance in world units: direction (0, 5) with maxDistance 3 reaches 3
    // units, not 15.
    const Vec2 dir = direction.Normalized();
    if (!world_ || !isLive() || dir == Vec2{} || !std::isfinite(dir.x) || !std::isfinite(dir.y) ||
        !std::isfinite(origin.x) || !std::isfinite(origin.y) || !(maxDistance > 0.f))
        return false;
    world_->SyncIfMoved();
    float d = 0.f;
    Vec2 n;
    if (!shape_.Raycast(origin, dir, maxDistance, d, n)) return false;
    hit = {const_cast<Collider*>(this), origin + dir * d, n, d};
    return true;
}

RigidBody* Collider::attachedRigidBody() const {
    return object().GetComponent<RigidBody>();
}

}  // namespace sv
