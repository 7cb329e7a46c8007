/*
 * Stateless helpers: each call fetches the current settings store, sound manager, UI event system
 * or game manager afresh. The sound, UI and pause helpers check that their service exists, while
 * the store helpers dereference the current store directly, so one must exist before they run.
 * Scene gates and object states share one integer store keyed by bare names.
 */
#include "game/tappables/TappableKit.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiEventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

namespace sv {

int TappableKit::SceneGate(const Component& c) {
    return SettingsStore::current()->GetInt(c.object().engine().activeSceneName());
}

int TappableKit::Remembered(const SceneObject& object) {
    // Two objects with the same name share one remembered value, and renaming an object loses its
    // old one.
    return SettingsStore::current()->GetInt(object.name());
}

void TappableKit::Remember(const SceneObject& object, int value) {
    SettingsStore::current()->SetInt(object.name(), value);
}

void TappableKit::PlayEffect(const std::shared_ptr<const AudioClip>& clip) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(clip);
}

void TappableKit::StopLoopOf(const std::shared_ptr<const AudioClip>& clip) {
    SoundManager* sound = SoundManager::instance.get();
    const AudioSource* loop = sound ? sound->loopSource.get() : nullptr;
    // Compares clip pointers, not contents: only the very clip object that was put on the loop
    // channel matches.
    if (loop && loop->clip == clip) sound->StopLoop();
}

void TappableKit::PlayButtonClick() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(sound->buttonClick);
}

bool TappableKit::TapLandsOnUi() {
    UiEventSystem* ui = UiEventSystem::current();
    if (!ui) return false;
    if (GameManager::enableTouchCondition) {
        // Must come before GetTouch(0), which needs an active touch. It also skips the
        // selected-control test below.
        if (Input::touchCount() == 0) return false;
        // A selected control blocks the tap even when the finger is elsewhere on the screen.
        return ui->IsPointerOverUi(Input::GetTouch(0).fingerId) || ui->selected();
    }
    return ui->IsOverUi(Input::pointerPosition()) || ui->selected();
}

bool TappableKit::GamePaused() {
    const GameManager* gm = GameManager::instance.get();
    return gm && gm->gamePaused;
}

void TappableKit::PlayStateOf(Animator* animator, const std::shared_ptr<const AnimationClip>& clip) {
    if (animator && clip) animator->Play(clip->name());
}

void TappableKit::RebindAndDisable(Animator* animator) {
    if (!animator) return;
    animator->Rebind();
    animator->SetEnabled(false);
}

void TappableKit::SetColliderEnabled(SceneObject* object, bool enabled) {
    if (!object) return;
    if (Collider* c = object->GetComponent<Collider>()) c->SetEnabled(enabled);
}

void TappableKit::SetBox(SceneObject* object, Vec2 offset, Vec2 size) {
    if (!object) return;
    if (BoxCollider* box = object->GetComponent<BoxCollider>()) {
        box->SetOffset(offset);
        box->SetSize(size);
    }
}

void TappableKit::SetShown(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace sv
