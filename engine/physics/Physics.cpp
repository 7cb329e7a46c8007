/*
 * Forwards the static query and gravity calls to whichever PhysicsWorld is current at that moment.
 * Nothing is cached here, so calls made while no world exists still work: queries come back empty,
 * SyncTransforms does nothing and gravity reads as a fixed default. The vector overloads run the
 * span overload and copy its result.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace sv {

std::span<Collider* const> Physics::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->OverlapCircle(center, radius, layerMask) : std::span<Collider* const>{};
}

void Physics::OverlapCircle(Vec2 center, float radius, std::vector<Collider*>& out, uint32_t layerMask) {
    // The span points into a buffer that the next overlap query reuses, so it is copied out at
    // once.
    const auto hits = OverlapCircle(center, radius, layerMask);
    out.assign(hits.begin(), hits.end());
}

std::span<Collider* const> Physics::OverlapPoint(Vec2 point, uint32_t layerMask) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->OverlapPoint(point, layerMask) : std::span<Collider* const>{};
}

void Physics::OverlapPoint(Vec2 point, std::vector<Collider*>& out, uint32_t layerMask) {
    const auto hits = OverlapPoint(point, layerMask);
    out.assign(hits.begin(), hits.end());
}

std::span<const RayHit> Physics::Raycast(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->Raycast(origin, direction, maxDistance, layerMask) : std::span<const RayHit>{};
}

void Physics::Raycast(Vec2 origin, Vec2 direction, float maxDistance, std::vector<RayHit>& out,
                      uint32_t layerMask) {
    const auto hits = Raycast(origin, direction, maxDistance, layerMask);
    out.assign(hits.begin(), hits.end());
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->SyncTransforms();
}

Vec2 Physics::gravity() {
    const PhysicsWorld* w = PhysicsWorld::current();
    // Matches the gravity a new PhysicsWorld starts with.
    return w ? w->gravity() : Vec2{0.f, -9.81f};
}

void Physics::SetGravity(Vec2 gravity) {
    // Without a world the value is dropped, not kept for a later one.
    if (PhysicsWorld* w = PhysicsWorld::current()) w->SetGravity(gravity);
}

}  // namespace sv
