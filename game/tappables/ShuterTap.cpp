/*
 * Passes a tap on to the ShutterOpenClose of the same object, if it has one, and holds the camera
 * pan until StopActivity.
 */
#include "game/tappables/ShuterTap.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CameraController.h"
#include "game/tappables/ShutterOpenClose.h"

namespace sv {

SV_REGISTER_COMPONENT(ShuterTap);

void ShuterTap::StartActivity() {
    CameraController::stop = true;
    if (ShutterOpenClose* controller = object().GetComponent<ShutterOpenClose>()) controller->OnCurtainTap();
}

void ShuterTap::StopActivity() {
    CameraController::stop = false;
}

}  // namespace sv
