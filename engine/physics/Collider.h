#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Aabb2.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/WorldShape.h"

class b2Fixture;

namespace sv {

class PhysicsWorld;
class RigidBody;
class TypeBuilder;
struct PhysicsBody;

// The base of the 2D colliders: a shape on its object's transform (position, rotation and
// scale, parents included) that queries find, the pointer presses, and that makes contacts.
// A collider takes part while it is enabled and its object is active. Its object's components
// get ContactBegin / ContactEnd (see PhysicsWorld for when contacts happen) and PointerPressed /
// PointerReleased. Query results list colliders in ascending creationOrder().
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger reports contacts but never pushes or is pushed.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // World-space bounds (world units); empty while the collider does not take part.
    Aabb2 bounds() const;
    // True when the world point lies inside (or on the edge of) this collider.
    bool OverlapPoint(Vec2 worldPoint) const;
    // True when some point of this collider lies within `radius` world units of `center`.
    bool OverlapsCircle(Vec2 center, float radius) const;
    // The ray from `origin` along `direction` (any length but zero) within `maxDistance`
    // world units: true and `hit` filled when it meets this collider.
    bool Raycast(Vec2 origin, Vec2 direction, float maxDistance, RayHit& hit) const;

    // The rigid body on this collider's object, or null (the collider is then static).
    RigidBody* attachedRigidBody() const;
    // Enabled, on an active object, known to the physics world, and neither it nor any object
    // above it waits for destruction. Only such colliders are found or touched.
    bool isLive() const;
    // Rank among all colliders by creation (scene-document order for loaded scenes).
    uint64_t creationOrder() const { return creationOrder_; }
    // The world outline as of the last sync with the transforms (queries sync first).
    const WorldShape& worldShape() const { return shape_; }

    static void Reflect(TypeBuilder& t);

protected:
    // The shape in world space for the object's local-to-world map.
    virtual void ComputeWorldShape(const Affine2& localToWorld, WorldShape& out) const = 0;
    // The convex pieces of the outline (index lists, see ConvexPieces); circles have none.
    virtual void ComputePieces(std::vector<int>& indices, std::vector<int>& starts) const;
    // True when the shape fields differ from those of the last build (scene data and copying
    // write fields directly; the physics step notices such changes).
    virtual bool FieldsChangedSinceBuild() const = 0;
    virtual void RememberBuiltFields() = 0;
    // Subclass setters call this: the shape is rebuilt before the next query or step.
    void ShapeChanged();

    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    friend class PhysicsWorld;
    friend class QueryTree;
    // What a query reads comes first, together.
    uint64_t creationOrder_ = 0;
    WorldShape shape_;
    int queryEntry_ = -1;            // in the query tree, or -1
    int queryItem_ = -1;             // item of its built part, or -1
    int queryLeaf_ = -1;             // leaf of its growing part, or -1
    PhysicsWorld* world_ = nullptr;  // set while the collider takes part
    PhysicsBody* body_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::vector<int> pieceIndices_;
    std::vector<int> pieceStarts_;
    bool isTrigger_ = false;
    bool builtTrigger_ = false;
    bool shapeDirty_ = true;
    bool piecesDirty_ = true;
};

}  // namespace sv
