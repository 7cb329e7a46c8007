/*
 * Switches a fan by way of a handle animation. A tap flips fanState at once and tweens the handle
 * up; the completion callback sends the handle back, starts or stops the hum, stores 1 or 0
 * through TappableKit::Remember and sets rotateFan. EveryPhysicsStep reads rotateFan, so the
 * blades follow the end of the pull and not the tap itself.
 */
#include "game/tappables/ExhaustScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(ExhaustScript);

namespace {
constexpr float kHandleUp = 2.818f;    // local y of the pulled handle
constexpr float kHandleRest = 2.716f;  // local y of the handle at rest
}  // namespace

void ExhaustScript::Reflect(TypeBuilder& t) {
    t.Field("fan", &ExhaustScript::fan)
        .Field("fanRotationSpeed", &ExhaustScript::fanRotationSpeed)
        .Field("tappingSound", &ExhaustScript::tappingSound)
        .Field("fanState", &ExhaustScript::fanState)
        .Field("rotateFan", &ExhaustScript::rotateFan);
}

void ExhaustScript::BeforeFirstFrame() {
    fanState = false;
    rotateFan = false;
    // The stored state is reset with the flags, so all three agree that the fan is off.
    TappableKit::Remember(object(), 0);
}

void ExhaustScript::EveryPhysicsStep() {
    SceneObject* f = fan.get();
    // Zero is written as well as the speed, so a fan switched off stops turning.
    if (RigidBody* body = f ? f->GetComponent<RigidBody>() : nullptr)
        body->SetAngularVelocity(rotateFan ? fanRotationSpeed : 0.f);
}

void ExhaustScript::StartActivity() {
    CameraController::stop = true;
    TappableKit::PlayEffect(tappingSound);
    // The callback gets the state from before the flip: a tap on a stopped fan passes false, and
    // the fan starts once the handle has risen from 2.716 to 2.818.
    const bool wasOn = fanState;
    fanState = !fanState;
    const float x = transform().localPosition().x;
    // The object may be gone when the tween ends, so the callback resolves a handle and gives up
    // on null.
    Handle<ExhaustScript> self(this);
    TweenSystem::LocalMove(&object(), {x, kHandleUp, 0.f}, GameManager::gameSpeed).OnComplete([self, wasOn] {
        ExhaustScript* e = self.get();
        if (!e) return;
        const float x = e->transform().localPosition().x;
        TweenSystem::LocalMove(&e->object(), {x, kHandleRest, 0.f}, GameManager::gameSpeed);
        AudioSource* hum = e->object().GetComponent<AudioSource>();
        if (!wasOn) {
            if (hum) hum->Play();
            TappableKit::Remember(e->object(), 1);
            e->rotateFan = true;
        } else {
            if (hum) hum->Stop();
            TappableKit::Remember(e->object(), 0);
            e->rotateFan = false;
        }
    });
}

void ExhaustScript::StopActivity() {
    CameraController::stop = false;
}

}  // namespace sv
