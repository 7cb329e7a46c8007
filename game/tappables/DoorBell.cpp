/*
 * Runs a bell for as long as it is held: the tap enables the animator and plays the sound, and the
 * release rebinds and disables the animator.
 */
#include "game/tappables/DoorBell.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CameraController.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(DoorBell);

void DoorBell::Reflect(TypeBuilder& t) {
    t.Field("BellSound", &DoorBell::BellSound);
}

void DoorBell::StartActivity() {
    CameraController::stop = true;
    // A bell without an animator still rings.
    if (Animator* a = object().GetComponent<Animator>()) a->SetEnabled(true);
    TappableKit::PlayEffect(BellSound);
}

void DoorBell::StopActivity() {
    TappableKit::RebindAndDisable(object().GetComponent<Animator>());
    CameraController::stop = false;
}

}  // namespace sv
