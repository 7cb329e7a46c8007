#include "game/reactions/WiggleReaction.h"

#include "engine/core/HalfTurn.h"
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

namespace {

// params: the largest turn (degrees), the growth at the middle.
struct WiggleCurve {
    template <class F>
    static void Of(F t, F anchorX, F anchorY, const F* params, CurveEffect<F>& e) {
        const F fade = 1.f - t;
        // Three turns either way under one swell: sin 6a from sin a and cos a (one sine and
        // cosine pair a frame for each of the many wiggles a shelf of props can start at once).
        const HalfTurn<F> a = HalfTurn<F>::Of(t);
        const F s = a.sin, c = a.cos;
        const F sin6a = 2.f * (s * (3.f - 4.f * s * s)) * (c * (4.f * c * c - 3.f));
        e.pivotX = anchorX;
        e.pivotY = anchorY;
        e.rotation = params[0] * sin6a * fade;
        e.scaleX = e.scaleY = 1.f + params[1] * s;
    }
};

}  // namespace

void WiggleReaction::Wiggle() {
    PlayNextSound();
    Play("wiggle", {.shape = &ShapeOf<WiggleCurve>::kShape, .params = {degrees, pulse}, .seconds = seconds});
}

}  // namespace sv
