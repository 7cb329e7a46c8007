/*
 * Answers a thing being placed in an area with a sound and a brief growing hop of the face. The
 * area's event calls Smile, which hands a curve to the presentation, so this reaction never wakes
 * or steps itself. Smile is also reflected as a method.
 */
#include "game/reactions/SmileReaction.h"

#include "engine/core/HalfTurn.h"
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
    // The subscription is keyed by this component, and WhenDisabled looks the area up again to
    // remove it, so `area` must stay the same while enabled.
    if (PlacingObjectData* a = Area()) a->OnObjectPlaced.Add(this, [this](Transform&) { Smile(); });
}

void SmileReaction::WhenDisabled() {
    if (PlacingObjectData* a = Area()) a->OnObjectPlaced.Remove(this);
    Reaction::WhenDisabled();
}

namespace {

// params: the growth and the hop (world units) at the top.
struct SmileCurve {
    template <class F>
    static void Of(F t, F anchorX, F anchorY, const F* params, CurveEffect<F>& e) {
        const F s = HalfTurn<F>::Of(t).sin;
        e.pivotX = anchorX;
        e.pivotY = anchorY;
        // Growth and hop share one sine and so peak together: at s = 1 the defaults give scale
        // 1.08 and a rise of 0.06.
        e.scaleX = e.scaleY = 1.f + params[0] * s;
        e.offsetY = params[1] * s;
    }
};

}  // namespace

void SmileReaction::Smile() {
    PlayNextSound();
    // The order of params must match SmileCurve: beam, then hop. A null face makes Play use this
    // object.
    Play("smile", {.shape = &ShapeOf<SmileCurve>::kShape, .params = {beam, hop}, .seconds = seconds},
         face.get());
}

}  // namespace sv
