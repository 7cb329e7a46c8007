#include "game/reactions/GulpReaction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/PlacingObjectData.h"

namespace sv {

SV_REGISTER_COMPONENT(GulpReaction);

void GulpReaction::Reflect(TypeBuilder& t) {
    Reaction::Reflect(t);
    t.Field("area", &GulpReaction::area)
        .Field("face", &GulpReaction::face)
        .Field("stretch", &GulpReaction::stretch)
        .Field("faceOpen", &GulpReaction::faceOpen)
        .Field("seconds", &GulpReaction::seconds);
    t.Method("Gulp", &GulpReaction::Gulp);
}

PlacingObjectData* GulpReaction::Area() const {
    if (PlacingObjectData* a = area.get()) return a;
    return object().GetComponent<PlacingObjectData>();
}

void GulpReaction::WhenEnabled() {
    if (PlacingObjectData* a = Area()) a->OnObjectPlaced.Add(this, [this](Transform&) { Gulp(); });
}

void GulpReaction::WhenDisabled() {
    if (PlacingObjectData* a = Area()) a->OnObjectPlaced.Remove(this);
    Reaction::WhenDisabled();
}

void GulpReaction::Gulp() {
    clock_.Start();
    PlayNextSound();
    Wake();
}

void GulpReaction::Present() {
    const float t = clock_.Progress(seconds);
    if (t < 0.f) {
        Hide(0);
        Hide(1);
        return Sleep();
    }
    // The first 40 %: up and open; then shut with a squash that bounces out.
    constexpr float kOpen = 0.4f;
    const float open = t < kOpen ? std::sin(1.5707963f * t / kOpen)
                                 : std::cos(1.5707963f * std::min(1.f, (t - kOpen) / 0.2f));
    const float chomp = t < kOpen ? 0.f : std::sin(3.1415927f * (t - kOpen) / (1.f - kOpen)) * (1.f - t);
    DrawEffect body;
    body.pivot = Anchor();
    body.scale = {1.f - 0.4f * stretch * open + stretch * chomp * 2.f,
                  1.f + stretch * open - stretch * chomp * 2.f};
    // The puff: the shadow blooms as the bin shuts.
    body.shadow = 0.3f * chomp * 2.f;
    body.shadowOffset = {0.f, -0.05f};
    Show("gulp", body);
    if (SceneObject* f = face.get()) {
        const AxisBox fb = DrawnBounds(f);
        DrawEffect lid;
        lid.pivot = {fb.min.x, fb.max.y};
        lid.offset = {0.f, faceOpen * open};
        lid.rotation = 12.f * open;
        Show("gulp face", lid, f, 1);
    }
}

}  // namespace sv
