#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"

class b2Body;

namespace sv {

class Collider;
class RigidBody;
class SceneObject;

// The physics world's record of one object that has colliders or a rigid body: its body in
// the simulation and what it was last synced to.
struct PhysicsBody {
    SceneObject* object = nullptr;
    b2Body* body = nullptr;
    RigidBody* rigid = nullptr;                // the object's rigid body taking part, or null
    std::vector<Collider*> colliders;          // those taking part, in creation order
    bool synced = false;                       // synced at least once
    int layer = 0;                             // object layer when contacts were last filtered
    Vec2 position;                             // pose last given to (or read from) the simulation
    float angle = 0.f;                         // radians
    float shapeMap[4] = {1.f, 0.f, 0.f, 1.f};  // body-frame linear map the pieces were built with
    size_t index = 0;                          // place in the world's list
};

}  // namespace sv
