/*
 * Holds a body's settings and hands them to the physics world when they change. Setters store
 * first and then apply, so a value set while there is no world or body simply waits in its field.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace sv {

SV_REGISTER_COMPONENT(RigidBody);

void RigidBody::Reflect(TypeBuilder& t) {
    // The names follow BodyType's declaration order. Reflection writes these fields directly,
    // without passing through Changed().
    t.EnumField("bodyType", &RigidBody::type_, {"Static", "Kinematic", "Dynamic"});
    t.Field("velocity", &RigidBody::velocity_);
    t.Field("angularVelocity", &RigidBody::angularVelocity_);
    t.Field("gravityScale", &RigidBody::gravityScale_);
}

void RigidBody::Changed() {
    if (world_ && body_) world_->ApplyRigidBody(*this);
}

void RigidBody::SetBodyType(BodyType type) {
    type_ = type;
    Changed();
}

void RigidBody::SetVelocity(Vec2 v) {
    velocity_ = v;
    Changed();
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    Changed();
}

void RigidBody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    Changed();
}

void RigidBody::WhenEnabled() {
    world_ = object().engine().module<PhysicsWorld>();
    if (world_) world_->AddRigidBody(*this);
}

void RigidBody::WhenDisabled() {
    if (world_) world_->RemoveRigidBody(*this);
    // Cleared after removal, so that later setters only store their values.
    world_ = nullptr;
}

}  // namespace sv
