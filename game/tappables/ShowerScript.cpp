/*
 * Turns a knob by a full circle on each tap and lets the water follow when the turn ends.
 * StartActivity flips fanState at once, but the sound, the effect and the remembered state change
 * only in the completion callback, so running() can be ahead of the water.
 */
#include "game/tappables/ShowerScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(ShowerScript);

namespace {
// Writes the world z angle between two angles that may lie more than half a turn apart.
void ApplyAngle(SceneObject& o, Component*, const TweenValue& a, const TweenValue& b, float t) {
    o.transform().SetRotation(a[0] + (b[0] - a[0]) * t);
}
}  // namespace

void ShowerScript::Reflect(TypeBuilder& t) {
    t.Field("tappingSound", &ShowerScript::tappingSound)
        .Field("showerPS", &ShowerScript::showerPS)
        .Field("isPushButton", &ShowerScript::isPushButton)
        .Field("fanState", &ShowerScript::fanState);
}

void ShowerScript::BeforeFirstFrame() {
    fanState = false;
    // Overwrites the remembered state with off, to match fanState at the start.
    TappableKit::Remember(object(), 0);
    restAngle_ = transform().rotation();
}

void ShowerScript::StartActivity() {
    CameraController::stop = true;
    TappableKit::PlayEffect(tappingSound);
    fanState = !fanState;
    const bool on = fanState;
    // Each turn goes from where the previous one ends, so a tap during a turn still leaves
    // the knob upright.
    const float turn = (isPushButton == on) ? 360.f : -360.f;
    const float from = transform().rotation();
    // Adds to the planned end, not to the current angle. With isPushButton false and a rest angle
    // of 0, the first tap aims at -360; a second tap while the knob reads -100 turns it from -100
    // back to 0.
    restAngle_ += turn;
    // Drops a turn still under way, so that two tweens do not write the same angle.
    TweenSystem::Kill(&object());
    Handle<ShowerScript> self(this);
    TweenSystem::Custom(&object(), this, {from, 0, 0, 0}, {restAngle_, 0, 0, 0}, GameManager::gameSpeed,
                        &ApplyAngle)
        .OnComplete([self, on] {
            ShowerScript* s = self.get();
            if (!s) return;
            AudioSource* water = s->object().GetComponent<AudioSource>();
            ParticleSystem* ps = s->showerPS.get();
            // The captured value belongs to the tap that started this turn, not to whatever
            // fanState holds by now.
            if (on) {
                if (water) water->Play();
                if (ps) ps->Play();
            } else {
                if (water) water->Stop();
                if (ps) ps->Stop();
            }
            TappableKit::Remember(s->object(), on ? 1 : 0);
        });
}

void ShowerScript::StopActivity() {
    CameraController::stop = false;
}

}  // namespace sv
