/*
 * Plays a prop's animation once per tap, using the prop's own collider as the lock: StartActivity
 * switches it off and EndAnimation switches it on again. In between, the sound and the effect run,
 * and a helicopter also gets its child animator enabled and its rotor driven by EveryFrame. The
 * clip must therefore reach EndAnimation, which undoes each of these.
 */
#include "game/tappables/SingleAnimationScript.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "game/core/CameraController.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(SingleAnimationScript);

namespace {
// Gives null for an index past the last child, so a prop without the expected children just skips
// the rotor steps. The index must not be negative.
SceneObject* ChildOf(SceneObject& o, int index) {
    return index < o.transform().childCount() ? o.transform().child(index) : nullptr;
}
RigidBody* Rotor(SceneObject& o) {
    SceneObject* c = ChildOf(o, 1);
    return c ? c->GetComponent<RigidBody>() : nullptr;
}
// The animator sits on child 0, while the body that Rotor spins sits on child 1; reordering the
// children breaks both.
Animator* RotorAnimator(SceneObject& o) {
    SceneObject* c = ChildOf(o, 0);
    return c ? c->GetComponent<Animator>() : nullptr;
}
}  // namespace

void SingleAnimationScript::Reflect(TypeBuilder& t) {
    t.Field("animationClipToPlay", &SingleAnimationScript::animationClipToPlay)
        .Field("rotateSpeed", &SingleAnimationScript::rotateSpeed)
        .Field("particlePS", &SingleAnimationScript::particlePS)
        .Field("rotateObject", &SingleAnimationScript::rotateObject);
    t.Method("EndAnimation", &SingleAnimationScript::EndAnimation)
        .Method("PlaySound", &SingleAnimationScript::PlaySound)
        .Method("PlayParticleSystem", &SingleAnimationScript::PlayParticleSystem)
        .Method("FlipObject", &SingleAnimationScript::FlipObject)
        .Method("UnFlipObject", &SingleAnimationScript::UnFlipObject);
}

// The match is exact, so an object renamed to "helicopter2" loses its rotor handling.
bool SingleAnimationScript::IsHelicopter() const {
    return object().name() == "helicopter";
}

void SingleAnimationScript::StartActivity() {
    CameraController::stop = true;
    TappableKit::PlayStateOf(object().GetComponent<Animator>(), animationClipToPlay);
    TappableKit::PlayButtonClick();
    TappableKit::SetColliderEnabled(&object(), false);
    if (IsHelicopter()) {
        if (Animator* a = RotorAnimator(object())) a->SetEnabled(true);
        rotateObject = true;
    }
    if (AudioSource* s = object().GetComponent<AudioSource>()) s->Play();
    PlayParticleSystem();
}

void SingleAnimationScript::StopActivity() {
    CameraController::stop = false;
}

void SingleAnimationScript::EveryFrame() {
    if (!rotateObject) return;
    if (RigidBody* rotor = Rotor(object())) rotor->SetAngularVelocity(rotateSpeed);
}

void SingleAnimationScript::EndAnimation() {
    TappableKit::SetColliderEnabled(&object(), true);
    if (Animator* a = object().GetComponent<Animator>()) a->Rebind();
    if (IsHelicopter()) {
        if (Animator* a = RotorAnimator(object())) {
            a->SetEnabled(false);
            a->Rebind();
        }
        rotateObject = false;
        // Clearing rotateObject only stops EveryFrame from setting the speed; the body would keep
        // the last one it was given without this zero.
        if (RigidBody* rotor = Rotor(object())) rotor->SetAngularVelocity(0.f);
    }
    if (AudioSource* s = object().GetComponent<AudioSource>()) s->Stop();
    if (ParticleSystem* p = particlePS.get()) p->Stop();
}

void SingleAnimationScript::PlaySound() {
    if (AudioSource* s = object().GetComponent<AudioSource>()) s->Play();
}

void SingleAnimationScript::PlayParticleSystem() {
    ParticleSystem* p = particlePS.get();
    if (!p) return;
    // The effect is a separate object, so it is brought to the prop's present position before each
    // start.
    p->object().transform().SetPosition(transform().position());
    p->Play();
}

// Replaces the whole scale instead of negating x: a prop at scale 2 comes out at size 1, mirrored.
void SingleAnimationScript::FlipObject() {
    transform().SetLocalScale({-1.f, 1.f, 1.f});
}

void SingleAnimationScript::UnFlipObject() {
    transform().SetLocalScale({1.f, 1.f, 1.f});
}

}  // namespace sv
