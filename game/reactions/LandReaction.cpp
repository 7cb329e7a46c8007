#include "game/reactions/LandReaction.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Interactable.h"
#include "game/reactions/Surface.h"
#include "game/reactions/SurfaceSounds.h"

namespace sv {

SV_REGISTER_COMPONENT(LandReaction);

void LandReaction::Reflect(TypeBuilder& t) {
    Reaction::Reflect(t);
    t.Field("squash", &LandReaction::squash)
        .Field("seconds", &LandReaction::seconds)
        .Field("waitSeconds", &LandReaction::waitSeconds);
}

void LandReaction::WhenEnabled() {
    // Picked up, it wakes to watch for the landing; landed and still, it sleeps.
    if (Interactable* item = object().GetComponent<Interactable>())
        item->OnTouchDown.Add(this, [this] { Wake(); });
}

void LandReaction::WhenDisabled() {
    if (Interactable* item = object().GetComponent<Interactable>()) item->OnTouchDown.Remove(this);
    Reaction::WhenDisabled();
}

void LandReaction::PlayLandingSound() {
    // The surface it came to rest on says how it sounds; only where none says, its own.
    if (const Surface* surface = Surface::Under(object()))
        if (SurfaceSounds* table = SurfaceSounds::instance.get())
            return PlayClip(table->Next(surface->kind), table->volume);
    PlayNextSound();
}

void LandReaction::Present() {
    const bool carried = Carried();
    if (!carried && !watching_ && !clock_.running()) {
        Hide();
        return Sleep();
    }
    const Transform& tf = object().transform();
    const Vec3 position = tf.position();
    const Vec3 scale = tf.localScale();
    if (carried) {
        watching_ = true;
        watched_ = 0.f;
        clock_.Stop();
    } else if (watching_) {
        // At rest once a frame leaves it where the last one did: fly-ins and falls are tweens
        // that move it every frame until they end.
        watched_ += Time::deltaTime();
        if (position == lastPosition_ && scale == lastScale_ && scale.x > 0.f) {
            watching_ = false;
            clock_.Start();
            PlayLandingSound();
        } else if (watched_ > waitSeconds) {
            watching_ = false;
        }
    }
    lastPosition_ = position;
    lastScale_ = scale;
    const float t = clock_.Progress(seconds);
    if (t < 0.f) return Hide();
    // One damped bounce: down, a little up, still.
    const float s = std::sin(t * 6.2831853f) * (1.f - t);
    DrawEffect e;
    e.pivot = Anchor();
    e.scale = {1.f + squash * s, 1.f - squash * s};
    Show("land", e);
}

}  // namespace sv
