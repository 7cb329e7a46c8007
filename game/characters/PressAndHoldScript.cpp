#include "game/characters/PressAndHoldScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CameraController.h"
#include "game/core/SoundManager.h"

namespace sv {

SV_REGISTER_COMPONENT(PressAndHoldScript);

void PressAndHoldScript::Reflect(TypeBuilder& t) {
    t.Field("target", &PressAndHoldScript::target)
        .Field("pressMethod", &PressAndHoldScript::pressMethod)
        .Field("releaseMethod", &PressAndHoldScript::releaseMethod)
        .Field("pressSound", &PressAndHoldScript::pressSound);
}

void PressAndHoldScript::StartActivity() {
    if (!enabled()) return;
    CameraController::stop = true;
    held_ = true;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(pressSound);
    if (SceneObject* o = target.get(); o && !pressMethod.empty()) o->CallByName(pressMethod);
}

// Only a release that follows this control's own press calls its method: a touch that was
// taken away before it began here has nothing to end.
void PressAndHoldScript::StopActivity() {
    CameraController::stop = false;
    if (!held_) return;
    held_ = false;
    if (SceneObject* o = target.get(); o && !releaseMethod.empty()) o->CallByName(releaseMethod);
}

}  // namespace sv
