/*
 * Hides an item for a moment when its Interactable reports it returned home, then scales it up
 * past full size and back. The event starts the clock and wakes the reaction; Present then draws
 * frame by frame until the clock runs out or the item is picked up, and sleeps again.
 */
#include "game/reactions/PopInReaction.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Interactable.h"

namespace sv {

SV_REGISTER_COMPONENT(PopInReaction).NeedsOnObject<Interactable>("a draggable item (Interactable)");

void PopInReaction::Reflect(TypeBuilder& t) {
    Reaction::Reflect(t);
    t.Field("delay", &PopInReaction::delay)
        .Field("seconds", &PopInReaction::seconds)
        .Field("overshoot", &PopInReaction::overshoot);
}

void PopInReaction::WhenEnabled() {
    if (Interactable* item = object().GetComponent<Interactable>())
        item->OnReturnedHome.Add(this, [this] {
            clock_.Start();
            soundDue_ = true;
            Wake();
        });
}

void PopInReaction::WhenDisabled() {
    if (Interactable* item = object().GetComponent<Interactable>()) item->OnReturnedHome.Remove(this);
    Reaction::WhenDisabled();
}

void PopInReaction::Present() {
    // A stopped clock makes Progress return -1 below, so picking the item up ends the pop and
    // restores its normal drawing.
    if (Carried()) clock_.Stop();
    const float elapsed = clock_.Elapsed();
    const float t = clock_.Progress(delay + seconds);
    if (t < 0.f) {
        Hide();
        return Sleep();
    }
    float size = 0.f;
    if (elapsed >= delay) {
        if (soundDue_) PlayNextSound();
        // Cleared after the first frame past the delay, so one return plays one sound.
        soundDue_ = false;
        // Out-back: past 1 and back to it.
        const float u = (elapsed - delay) / seconds;
        // Size runs from 0 at u = 0 to 1 at u = 1; with overshoot 0.18, k is 2.62 and the peak is
        // about 1.2.
        const float k = 1.f + overshoot * 9.f;
        const float v = u - 1.f;
        size = 1.f + (k + 1.f) * v * v * v + k * v * v;
    }
    DrawEffect e;
    e.pivot = Anchor();
    e.scale = {size, size};
    Show("pop in", e);
}

}  // namespace sv
