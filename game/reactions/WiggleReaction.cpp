#include "game/reactions/WiggleReaction.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"

namespace sv {

SV_REGISTER_COMPONENT(WiggleReaction);

void WiggleReaction::Reflect(TypeBuilder& t) {
    Reaction::Reflect(t);
    t.Field("degrees", &WiggleReaction::degrees)
        .Field("pulse", &WiggleReaction::pulse)
        .Field("seconds", &WiggleReaction::seconds)
        .Field("tapSeconds", &WiggleReaction::tapSeconds)
        .Field("tapTravel", &WiggleReaction::tapTravel);
    t.Method("Wiggle", &WiggleReaction::Wiggle);
}

void WiggleReaction::WhenEnabled() {
    ItemMover::OnTapStarted.Add(this, [this](SceneObject& tapped) {
        if (&tapped == &object()) Wiggle();
    });
    if (Interactable* item = object().GetComponent<Interactable>()) {
        item->OnTouchDown.Add(this, [this] {
            downAt_ = Time::time();
            downPosition_ = object().transform().position();
        });
        item->OnTouchEnded.Add(this, [this] {
            const bool quick = downAt_ >= 0.0 && Time::time() - downAt_ <= tapSeconds;
            const bool still = Vec3::Distance(object().transform().position(), downPosition_) <= tapTravel;
            downAt_ = -1.0;
            if (quick && still) Wiggle();
        });
    }
}

void WiggleReaction::WhenDisabled() {
    ItemMover::OnTapStarted.Remove(this);
    if (Interactable* item = object().GetComponent<Interactable>()) {
        item->OnTouchDown.Remove(this);
        item->OnTouchEnded.Remove(this);
    }
    Reaction::WhenDisabled();
}

void WiggleReaction::Wiggle() {
    clock_.Start();
    PlayNextSound();
    Wake();
}

void WiggleReaction::Present() {
    const float t = clock_.Progress(seconds);
    if (t < 0.f) {
        Hide();
        return Sleep();
    }
    const float fade = 1.f - t;
    // Three turns either way under one swell: sin 6a from sin a and cos a (one sine and
    // cosine pair a frame for each of the many wiggles a shelf of props can start at once).
    const float a = t * 3.1415927f;
    const float s = std::sin(a), c = std::cos(a);
    const float sin6a = 2.f * (s * (3.f - 4.f * s * s)) * (c * (4.f * c * c - 3.f));
    DrawEffect e;
    e.pivot = Anchor();
    e.rotation = degrees * sin6a * fade;
    const float grow = 1.f + pulse * s;
    e.scale = {grow, grow};
    Show("wiggle", e);
}

}  // namespace sv
