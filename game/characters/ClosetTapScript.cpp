#include "game/characters/ClosetTapScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/characters/ClosetScript.h"
#include "game/core/CameraController.h"

namespace sv {

SV_REGISTER_COMPONENT(ClosetTapScript);

void ClosetTapScript::Reflect(TypeBuilder& t) {
    t.Field("parentObject", &ClosetTapScript::parentObject);
    t.Method("StartActivity", &ClosetTapScript::StartActivity)
        .Method("StopActivity", &ClosetTapScript::StopActivity);
}

// The drag controller does not remember a tapped closet; its end-of-drag sequence releases
// the camera-pan hold set here.
void ClosetTapScript::StartActivity() {
    if (!enabled()) return;
    CameraController::stop = true;
    SceneObject* closet = parentObject.get();
    if (ClosetScript* doors = closet ? closet->GetComponent<ClosetScript>() : nullptr) doors->ClosetState();
}

void ClosetTapScript::StopActivity() {
    CameraController::stop = false;
}

}  // namespace sv
