/*
 * Stretches the body about its feet by a sine of time, while a touch starts a timed look that
 * leans the head, or the body if there is no head. Body and head use separate effect slots, so the
 * head's can be hidden alone. Being carried stops the look and hides both.
 */
#include "game/reactions/BreatheReaction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace sv {

SV_REGISTER_COMPONENT(BreatheReaction);

void BreatheReaction::Reflect(TypeBuilder& t) {
    Reaction::Reflect(t);
    t.Field("head", &BreatheReaction::head)
        .Field("depth", &BreatheReaction::depth)
        .Field("period", &BreatheReaction::period)
        .Field("lookDegrees", &BreatheReaction::lookDegrees)
        .Field("lookSeconds", &BreatheReaction::lookSeconds)
        .Field("lookEvery", &BreatheReaction::lookEvery);
}

void BreatheReaction::WhenEnabled() {
    Wake();  // it always breathes
}

void BreatheReaction::Present() {
    if (Carried()) {
        look_.Stop();
        Hide(0);
        Hide(1);
        return;
    }
    const Vec2 feet = Anchor();
    const float centreX = feet.x;
    if (Input::pointerWentDown() && Time::time() - lastLook_ >= lookEvery)
        if (const Camera* camera = Camera::main()) {
            const Vec2 finger = camera->ScreenToWorld(Input::pointerPosition());
            lastLook_ = Time::time();
            lookSide_ = finger.x < centreX ? -1.f : 1.f;
            look_.Start();
            PlayNextSound();
        }
    const float u = look_.Progress(lookSeconds);
    // Not looking (nor just done looking), it only breathes: a drift shown at the ambient rate.
    const bool looked = looked_;
    looked_ = u >= 0.f;
    // The frame after a look ends is still drawn, so the lean goes at once instead of waiting for
    // an ambient frame.
    if (!looked_ && !looked && !AmbientFrame()) return;
    // Turn, hold, turn back.
    const float looking = u < 0.f ? 0.f : std::min(1.f, 3.f * std::sin(3.1415927f * u));
    const float lean = -lookSide_ * lookDegrees * looking;

    const float t = static_cast<float>(std::fmod(Time::time(), 1000.0));
    const float breath = std::sin(6.2831853f * (t / period + NamePhase()));
    DrawEffect body;
    body.pivot = feet;
    // With depth 0.015, the top of a breath is 1.015 tall and 0.9955 wide.
    body.scale = {1.f - depth * 0.3f * breath, 1.f + depth * breath};
    SceneObject* h = head.get();
    if (!h) body.rotation = lean * 0.5f;
    Show("breathe", body);
    if (!h) return;
    if (looking <= 0.f) return Hide(1);
    DrawEffect turn;
    turn.pivot = Anchor(h);  // the neck
    turn.rotation = lean;
    Show("look", turn, h, 1);
}

}  // namespace sv
