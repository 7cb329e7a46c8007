/*
 * Gives animation events named methods that drive a vehicle's wheels, smoke, collider and audio
 * source. The wheel events only set two flags, and EveryFrame turns those into an angular velocity
 * while the wheels are on. The smoke, collider and audio events act at once.
 */
#include "game/tappables/AnimatorScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(AnimatorScript);

void AnimatorScript::Reflect(TypeBuilder& t) {
    t.Field("wheelSpeed", &AnimatorScript::wheelSpeed)
        .Field("SmokePS", &AnimatorScript::SmokePS)
        .Field("MoveWheel", &AnimatorScript::MoveWheel)
        .Field("Direction", &AnimatorScript::Direction);
    // Animations call these by name, so the strings must stay as the animation data spells them.
    t.Method("TyreAnimation", &AnimatorScript::TyreAnimation)
        .Method("BackwardTyreAnimation", &AnimatorScript::BackwardTyreAnimation)
        .Method("StopeTyreAnimation", &AnimatorScript::StopeTyreAnimation)
        .Method("DisableCollider", &AnimatorScript::DisableCollider)
        .Method("EnableCollider", &AnimatorScript::EnableCollider)
        .Method("PlayAudio", &AnimatorScript::PlayAudio)
        .Method("StopAudio", &AnimatorScript::StopAudio);
}

// Only direct children are looked at; a tyre nested deeper is not turned. A tagged child without a
// RigidBody is skipped.
void AnimatorScript::SetWheels(float degreesPerSecond) {
    for (SceneObject* child : object().transform().children())
        if (child->CompareTag("tyre"))
            if (RigidBody* body = child->GetComponent<RigidBody>())
                body->SetAngularVelocity(degreesPerSecond);
}

void AnimatorScript::TyreAnimation() {
    MoveWheel = true;
    // Starting always goes back to forwards, so a backwards run needs BackwardTyreAnimation after
    // this call.
    Direction = false;
}

// Changes the direction alone: wheels that are off stay off until TyreAnimation.
void AnimatorScript::BackwardTyreAnimation() {
    Direction = true;
}

void AnimatorScript::StopeTyreAnimation() {
    MoveWheel = false;
    // EveryFrame stops writing velocities once the flag is off, so the zero has to be set here or
    // the bodies would keep their last spin.
    SetWheels(0.f);
}

void AnimatorScript::EveryFrame() {
    // With wheelSpeed 360 the wheels get 360 forwards and -360 backwards, written anew each frame.
    if (MoveWheel) SetWheels(Direction ? -wheelSpeed : wheelSpeed);
}

void AnimatorScript::DisableCollider() {
    if (ParticleSystem* p = SmokePS.get()) p->Play();
    TappableKit::SetColliderEnabled(&object(), false);
}

void AnimatorScript::EnableCollider() {
    if (ParticleSystem* p = SmokePS.get()) p->Stop();
    TappableKit::SetColliderEnabled(&object(), true);
}

void AnimatorScript::PlayAudio() {
    if (AudioSource* s = object().GetComponent<AudioSource>()) s->Play();
}

void AnimatorScript::StopAudio() {
    if (AudioSource* s = object().GetComponent<AudioSource>()) s->Stop();
}

}  // namespace sv
