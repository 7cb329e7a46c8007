/*
 * Turns the animators of a list of objects on or off together; both public methods pass through
 * SetAnimators, which skips missing objects and objects without an animator.
 */
#include "game/tappables/TyreAnimationControll.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(TyreAnimationControll);

void TyreAnimationControll::Reflect(TypeBuilder& t) {
    t.Field("Tyre", &TyreAnimationControll::Tyre);
    t.Method("TyreAnimStart", &TyreAnimationControll::TyreAnimStart)
        .Method("TyreAnimStop", &TyreAnimationControll::TyreAnimStop);
}

// Only the enabled flag changes; unlike TappableKit::RebindAndDisable, stopping does not rebind
// the animator.
void TyreAnimationControll::SetAnimators(bool enabled) {
    for (auto& tyre : Tyre)
        if (SceneObject* o = tyre.get())
            if (Animator* a = o->GetComponent<Animator>()) a->SetEnabled(enabled);
}

void TyreAnimationControll::TyreAnimStart() {
    SetAnimators(true);
}

void TyreAnimationControll::TyreAnimStop() {
    SetAnimators(false);
}

}  // namespace sv
