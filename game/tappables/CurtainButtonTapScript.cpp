/*
 * Forwards a tap to the CurtainButtonScript on the same object and holds the camera until
 * StopActivity; without that controller a tap only sets the hold.
 */
#include "game/tappables/CurtainButtonTapScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CameraController.h"
#include "game/tappables/CurtainButtonScript.h"

namespace sv {

SV_REGISTER_COMPONENT(CurtainButtonTapScript);

void CurtainButtonTapScript::StartActivity() {
    CameraController::stop = true;
    if (CurtainButtonScript* controller = object().GetComponent<CurtainButtonScript>())
        controller->OnCurtainTap();
}

void CurtainButtonTapScript::StopActivity() {
    CameraController::stop = false;
}

}  // namespace sv
