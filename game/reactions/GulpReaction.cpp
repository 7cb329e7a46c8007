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

namespace {

// How far open the face is at `t`: the first 40 % up and open, then shut with a squash that
// bounces out (`chomp`).
struct Bite {
    float open, chomp;
    static Bite At(float t) {
        constexpr float kOpen = 0.4f;
        return {t < kOpen ? std::sin(1.5707963f * t / kOpen)
                          : std::cos(1.5707963f * std::min(1.f, (t - kOpen) / 0.2f)),
                t < kOpen ? 0.f : std::sin(3.1415927f * (t - kOpen) / (1.f - kOpen)) * (1.f - t)};
    }
};

// params: how far the bin stretches.
void BodyShape(float t, Vec2 anchor, const float* params, DrawEffect& body) {
    const Bite b = Bite::At(t);
    const float stretch = params[0];
    body.pivot = anchor;
    body.scale = {1.f - 0.4f * stretch * b.open + stretch * b.chomp * 2.f,
                  1.f + stretch * b.open - stretch * b.chomp * 2.f};
    // The puff: the shadow blooms as the bin shuts.
    body.shadow = 0.3f * b.chomp * 2.f;
    body.shadowOffset = {0.f, -0.05f};
}

// params: how far the face opens; where its hinge is from the face's position.
void LidShape(float t, Vec2 anchor, const float* params, DrawEffect& lid) {
    const float open = Bite::At(t).open;
    lid.pivot = anchor + Vec2{params[1], params[2]};
    lid.offset = {0.f, params[0] * open};
    lid.rotation = 12.f * open;
}

// One at a time: a gulp is one bin's.
constexpr EffectCurve::Shape kBody{&BodyShape};
constexpr EffectCurve::Shape kLid{&LidShape};

}  // namespace

void GulpReaction::Gulp() {
    PlayNextSound();
    Play("gulp", {.shape = &kBody, .params = {stretch}, .seconds = seconds});
    if (SceneObject* f = face.get()) {
        // The hinge is the top left of the face's drawing, which does not change while it
        // opens: found once, where the face stands now.
        const AxisBox fb = DrawnBounds(f);
        const Vec2 hinge = Vec2{fb.min.x, fb.max.y} - Anchor(f);
        Play("gulp face", {.shape = &kLid, .params = {faceOpen, hinge.x, hinge.y}, .seconds = seconds}, f, 1);
    }
}

}  // namespace sv
