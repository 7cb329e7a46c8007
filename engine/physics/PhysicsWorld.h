#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/physics/QueryTree.h"
#include "engine/physics/RayHit.h"

class b2World;
class b2Shape;
struct b2RayCastInput;

namespace sv {

class Collider;
class ContactTracker;
class Transform;
class RigidBody;
struct PhysicsBody;

// The physics room of the runtime, on the Box2D simulation. Every object with colliders (or a
// rigid body) has one body; colliders are its pieces. Bodies follow their transforms lazily:
// before every query and before each physics step, whatever moved (by code, tweens or
// re-parenting) is brought up to date; kinematic and dynamic bodies then write their place
// back after the step.
//
// Contacts: two colliders make contacts when at least one of their objects has a kinematic
// or dynamic rigid body and their layers make contacts (PhysicsLayers). Sleeping is off, so a
// body resting for any time still notices a collider moved onto it. Kinematic bodies make
// contacts with everything but push nothing (in the simulation they are velocity-driven
// bodies whose pieces never respond). The hooks run after the step, in PhysicsStage.
//
// Queries list results in ascending collider creation order (rays: nearest first, then
// creation order), skip colliders that do not take part (Collider::isLive) and never
// allocate once their buffers have grown.
class PhysicsWorld : public EngineModule, public CurrentInstance<PhysicsWorld> {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The world of the running engine, or null.

    // ---- queries; results are valid until the next query of this world
    std::span<Collider* const> OverlapCircle(Vec2 center, float radius, uint32_t layerMask);
    std::span<Collider* const> OverlapPoint(Vec2 point, uint32_t layerMask);
    std::span<const RayHit> Raycast(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask);
    // Brings every body up to date with its transform and its colliders' fields now.
    void SyncTransforms();

    // World units per second squared (default (0, -9.81)).
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    // Pairs of colliders touching now.
    int touchingPairCount() const;

    void PhysicsStage(Engine& engine, float dt) override;
    void ComponentDestroyed(Component& component) override;

    // ---- called by the physics components
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void UpdateSensors(Collider& c);
    void MarkShapesDirty() { shapesDirty_ = true; }
    void AddRigidBody(RigidBody& rb);
    void RemoveRigidBody(RigidBody& rb);
    void ApplyRigidBody(RigidBody& rb);
    // Brings moved bodies up to date (constant time when no transform changed).
    void SyncIfMoved();

private:
    PhysicsBody* BodyOf(SceneObject& object);
    PhysicsBody& FindOrCreateBody(SceneObject& object);
    void DestroyBodyIfUnused(PhysicsBody& body);
    void SyncAll(bool checkFields);
    void SyncBody(PhysicsBody& body, bool checkFields);
    void BuildCollider(Collider& c, PhysicsBody& body, bool rebuildPieces);
    void PieceShape(const Collider& c, const PhysicsBody& body, size_t piece, b2Shape& out) const;
    void DestroyFixtures(Collider& c);
    void ApplyBodyType(PhysicsBody& body);
    void BeforeStep();
    void AfterStep();
    void Refilter(PhysicsBody& body);
    void UpdateQueryLeaf(Collider& c);
    bool Accepts(const Collider& c) const;
    float UnlimitedLength(Vec2 origin) const;

    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<b2World> world_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    struct Watched {
        const Transform* transform;
        uint64_t stamp;  // the transform's change stamp at the body's last sync
    };
    std::vector<Watched> watched_;  // parallel to bodies_
    QueryTree queries_;
    uint64_t syncedStamp_ = 0;  // Transform::latestChangeStamp() at the last sync (0: never)
    bool shapesDirty_ = false;
    uint64_t layersRevision_ = 0;
    float extent_ = 0.f;  // no shape has ever reached further than this from the origin, per axis

    uint32_t mask_ = 0;  // of the query being run
    std::vector<Collider*> found_;
    std::vector<RayHit> rayHits_;

};

}  // namespace sv
