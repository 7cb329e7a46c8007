/*
 * Looks up the handle or the lockout instance afresh on each call, so a pop-up part that has gone
 * turns its step into a no-op and reads as not active.
 */
#include "game/economy/PopUpSteps.h"

#include "engine/core/SceneObject.h"
#include "game/core/EnableDisableItems.h"

namespace sv {

void PopUpSteps::Lockout(bool on) {
    if (EnableDisableItems* lockout = EnableDisableItems::instance.get()) {
        if (on)
            lockout->DisableInteractiveItems();
        else
            lockout->EnableInteractiveItems();
    }
}

void PopUpSteps::SetActive(const Handle<SceneObject>& h, bool active) {
    if (SceneObject* o = h.get()) o->SetActive(active);
}

bool PopUpSteps::IsActive(const Handle<SceneObject>& h) {
    const SceneObject* o = h.get();
    return o && o->activeSelf();
}

}  // namespace sv
