#pragma once
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RayHit.h"

namespace sv {

class Collider;

// Game code's queries on the colliders of the running physics world. Results:
// - come in a fixed order: ascending collider creation order (scene-document order), and for
//   rays nearest first, equal distances in creation order;
// - hold only colliders that take part (enabled, on active objects, not being destroyed),
//   triggers included, on the layers of the mask (by default every layer but "Ignore Queries");
// - see every transform change made so far, this frame included;
// - are empty for a radius that is not positive, a zero direction, a length that is not
//   positive, or a NaN or infinite position.
// The span forms return views into the world's buffers: overlap results stay valid until the
// next overlap query (circle or point), ray results until the next ray query. The forms that
// take a vector fill it (cleared first); use them to keep results while querying again.
class Physics {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    // Every collider with some point within `radius` world units of `center`.
    static std::span<Collider* const> OverlapCircle(Vec2 center, float radius,
                                                    uint32_t layerMask = PhysicsLayers::DefaultQueryMask());
    static void OverlapCircle(Vec2 center, float radius, std::vector<Collider*>& out,
                              uint32_t layerMask = PhysicsLayers::DefaultQueryMask());
    // Every collider containing the world point.
    static std::span<Collider* const> OverlapPoint(Vec2 point,
                                                   uint32_t layerMask = PhysicsLayers::DefaultQueryMask());
    static void OverlapPoint(Vec2 point, std::vector<Collider*>& out,
                             uint32_t layerMask = PhysicsLayers::DefaultQueryMask());
    // Every collider met by the ray from `origin` along `direction` (any non-zero length)
    // within `maxDistance` world units (kUnlimited: no limit). A collider that contains the
    // origin is met at distance 0.
    static std::span<const RayHit> Raycast(Vec2 origin, Vec2 direction, float maxDistance = kUnlimited,
                                           uint32_t layerMask = PhysicsLayers::DefaultQueryMask());
    static void Raycast(Vec2 origin, Vec2 direction, float maxDistance, std::vector<RayHit>& out,
                        uint32_t layerMask = PhysicsLayers::DefaultQueryMask());

    // Brings every collider up to date with its transform now (queries do this themselves).
    static void SyncTransforms();
    // World gravity in world units per second squared (default (0, -9.81)).
    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);
};

}  // namespace sv
