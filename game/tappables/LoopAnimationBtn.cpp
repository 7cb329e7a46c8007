/*
 * Passes a tap on to the LoopAnimation of the same object, if it has one, and holds the camera pan
 * between StartActivity and StopActivity.
 */
#include "game/tappables/LoopAnimationBtn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CameraController.h"
#include "game/tappables/LoopAnimation.h"

namespace sv {

SV_REGISTER_COMPONENT(LoopAnimationBtn);

void LoopAnimationBtn::StartActivity() {
    CameraController::stop = true;
    if (LoopAnimation* loop = object().GetComponent<LoopAnimation>()) loop->OnCurtainTap();
}

void LoopAnimationBtn::StopActivity() {
    CameraController::stop = false;
}

}  // namespace sv
