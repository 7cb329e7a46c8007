#include "game/reactions/SmileReaction.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/PlacingObjectData.h"

namespace sv {

SV_REGISTER_COMPONENT(SmileReaction);

void SmileReaction::Reflect(TypeBuilder& t) {
    Reaction::Reflect(t);
    t.Field("area", &SmileReaction::area)
        .Field("face", &SmileReaction::face)
        .Field("beam", &SmileReaction::beam)
        .Field("hop", &SmileReaction::hop)
        .Field("seconds", &SmileReaction::seconds);
    t.Method("Smile", &SmileReaction::Smile);
}

PlacingObjectData* SmileReaction::Area() const {
    if (PlacingObjectData* a = area.get()) return a;
    return object().GetComponent<PlacingObjectData>();
}

void SmileReaction::WhenEnabled() {
    if (PlacingObjectData* a = Area()) a->OnObjectPlaced.Add(this, [this](Transform&) { Smile(); });
}

void SmileReaction::WhenDisabled() {
    if (PlacingObjectData* a = Area()) a->OnObjectPlaced.Remove(this);
    Reaction::WhenDisabled();
}

void SmileReaction::Smile() {
    clock_.Start();
    PlayNextSound();
    Wake();
}

void SmileReaction::Present() {
    const float t = clock_.Progress(seconds);
    if (t < 0.f) {
        Hide();
        return Sleep();
    }
    SceneObject* on = face.get() ? face.get() : &object();
    const float s = std::sin(3.1415927f * t);
    DrawEffect e;
    e.pivot = Anchor(on);
    e.scale = {1.f + beam * s, 1.f + beam * s};
    e.offset = {0.f, hop * s};
    Show("smile", e, on);
}

}  // namespace sv
