/*
 * Handles a tap on a lock and, separately, restyles the button that follows it. The follower is
 * polled: each step reads the settings store again, so a lock opened elsewhere shows without any
 * call into this component.
 */
#include "game/economy/LockScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "game/core/CameraController.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundManager.h"
#include "game/economy/ItemUnlockingScript.h"

namespace sv {

SV_REGISTER_COMPONENT(LockScript);

void LockScript::Reflect(TypeBuilder& t) {
    t.Field("index", &LockScript::index)
        .Field("clickSound", &LockScript::clickSound)
        .Field("nextButton", &LockScript::nextButton);
    t.Method("AnimationEnd", &LockScript::AnimationEnd);
}

void LockScript::StartActivity() {
    // A disabled lock returns before the camera is held, so a tap on it changes nothing.
    if (!enabled()) return;
    CameraController::stop = true;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(clickSound);
    // The cast gives null when the link is empty or its object is of another type; the tap then
    // only holds the camera and plays the click.
    if (auto* locks = dynamic_cast<ItemUnlockingScript*>(ItemLockLink::current.get()))
        locks->DisplayUnlockPopUp(index);
}

void LockScript::StopActivity() {
    CameraController::stop = false;
}

void LockScript::AnimationEnd() {
    if (Animator* animator = object().GetComponent<Animator>()) animator->Rebind();
}

void LockScript::EveryFrame() {
    SceneObject* next = nextButton.get();
    if (!next || !next->GetComponent<UiButton>()) return;
    // Any value other than 0 stored under this object's name counts as open.
    if (SettingsStore::current()->GetInt(object().name()) != 0) {
        if (SceneObject* parent = next->transform().parent())
            if (UiCanvas* canvas = parent->GetComponent<UiCanvas>())
                canvas->SetSortingLayerName(SceneNames::SortingLayer::kUiLayer);
    } else if (UiImage* image = next->GetComponent<UiImage>()) {
        image->color = ItemUnlockingScript::kWaitingButtonColor;
    }
}

}  // namespace sv
