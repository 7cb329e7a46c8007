#include "game/reactions/LiftReaction.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Interactable.h"

namespace sv {

SV_REGISTER_COMPONENT(LiftReaction);

void LiftReaction::Reflect(TypeBuilder& t) {
    Reaction::Reflect(t);
    t.Field("growth", &LiftReaction::growth)
        .Field("lift", &LiftReaction::lift)
        .Field("shadow", &LiftReaction::shadow)
        .Field("easeSeconds", &LiftReaction::easeSeconds);
}

void LiftReaction::WhenEnabled() {
    // Picked up, it wakes; let go, it eases back and sleeps.
    if (Interactable* item = object().GetComponent<Interactable>())
        item->OnTouchDown.Add(this, [this] { Wake(); });
    Wake();
}

void LiftReaction::WhenDisabled() {
    if (Interactable* item = object().GetComponent<Interactable>()) item->OnTouchDown.Remove(this);
    Reaction::WhenDisabled();
}

void LiftReaction::Present() {
    const bool carried = Carried();
    if (carried && !wasCarried_) PlayNextSound();
    wasCarried_ = carried;
    // Eased by a fixed rate rather than restarted, so that a quick pick-up and drop, or
    // many of them, can never leave the drawing off its rest.
    const float step = easeSeconds > 0.f ? Time::deltaTime() / easeSeconds : 1.f;
    amount_ = std::clamp(amount_ + (carried ? step : -step), 0.f, 1.f);
    if (amount_ <= 0.f) {
        Hide();
        return Sleep();
    }
    const float a = amount_ * amount_ * (3.f - 2.f * amount_);
    DrawEffect e;
    e.pivot = Anchor();
    e.scale = {1.f + growth * a, 1.f + growth * a};
    e.offset = {0.f, lift * a};
    e.shadow = shadow * a;
    e.shadowOffset = {0.05f * a, -lift * a - 0.06f * a};
    Show("lift", e);
}

}  // namespace sv
