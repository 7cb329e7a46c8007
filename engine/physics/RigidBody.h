#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace sv {

class PhysicsWorld;
class TypeBuilder;
struct PhysicsBody;

enum class BodyType {
    Static,     // never moves by itself (like an object without a rigid body)
    Kinematic,  // moves by its velocities only; makes contacts with everything, pushes nothing
    Dynamic,    // moves under gravity and collisions
};

// Makes its object's colliders a moving body. Objects moved by code follow their transform
// at every step; kinematic and dynamic bodies also move by themselves and write their place
// back to the transform after each step. Contacts need a kinematic or dynamic rigid body on
// at least one of the two objects.
class RigidBody : public Component {
public:
    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);
    // World units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 unitsPerSecond);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float degreesPerSecond);
    // Multiplies the world's gravity for this body (dynamic bodies only; default 1).
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    friend class PhysicsWorld;
    void Changed();

    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;
    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_{};
    float angularVelocity_ = 0.f;
    float gravityScale_ = 1.f;
    // What the simulation was last given (or last reported), to notice fields written directly.
    BodyType appliedType_ = BodyType::Static;
    Vec2 appliedVelocity_{};
    float appliedAngularVelocity_ = 0.f;
    float appliedGravityScale_ = 1.f;
};

}  // namespace sv
