/*
 * Passes a tap on to the SingleCurtainButtonScript of the same object, if it has one, whose
 * OnCurtainTap does the work; the camera pan is held until StopActivity.
 */
#include "game/tappables/SingleCurtainButtonTapScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CameraController.h"
#include "game/tappables/SingleCurtainButtonScript.h"

namespace sv {

SV_REGISTER_COMPONENT(SingleCurtainButtonTapScript);

void SingleCurtainButtonTapScript::StartActivity() {
    CameraController::stop = true;
    if (SingleCurtainButtonScript* controller = object().GetComponent<SingleCurtainButtonScript>())
        controller->OnCurtainTap();
}

void SingleCurtainButtonTapScript::StopActivity() {
    CameraController::stop = false;
}

}  // namespace sv
