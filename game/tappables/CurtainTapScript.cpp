/*
 * Passes a touch on one curtain to the CurtainScript found through its parents, and holds the
 * camera pan until StopActivity.
 */
#include "game/tappables/CurtainTapScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CameraController.h"
#include "game/tappables/CurtainScript.h"

namespace sv {

SV_REGISTER_COMPONENT(CurtainTapScript);

void CurtainTapScript::StartActivity() {
    CameraController::stop = true;
    // With no controller found, the tap only sets the hold.
    if (CurtainScript* controller = object().GetComponentInParent<CurtainScript>())
        controller->OnCurtainTap();
}

void CurtainTapScript::StopActivity() {
    CameraController::stop = false;
}

}  // namespace sv
