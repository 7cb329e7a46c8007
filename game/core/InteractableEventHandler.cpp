/*
 * Ties an item's touch events to a tilt, a particle system and a looping sound. The subscriptions
 * last only while the component is enabled, and the angle to return to is read once, before the
 * first frame.
 */
#include "game/core/InteractableEventHandler.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Interactable.h"
#include "game/core/SoundManager.h"

namespace sv {

SV_REGISTER_COMPONENT(InteractableEventHandler).NeedsOnObject<Interactable>();

void InteractableEventHandler::Reflect(TypeBuilder& t) {
    t.Field("rotationAngle", &InteractableEventHandler::rotationAngle)
        .Field("initialAngle", &InteractableEventHandler::initialAngle)
        .Field("grainPS", &InteractableEventHandler::grainPS)
        .Field("soundToPlay", &InteractableEventHandler::soundToPlay);
    t.Method("StartEffect", &InteractableEventHandler::StartEffect)
        .Method("EndEffect", &InteractableEventHandler::EndEffect);
}

// Overwrites any value set through Reflect, and EndEffect tilts back to the angle taken here.
void InteractableEventHandler::BeforeFirstFrame() {
    initialAngle = transform().rotation();
}

// The handlers capture a bare `this`, so WhenDisabled has to remove them under the same key.
void InteractableEventHandler::WhenEnabled() {
    if (Interactable* item = object().GetComponent<Interactable>()) {
        item->OnTouchDown.Add(this, [this] { StartEffect(); });
        item->OnTouchEnded.Add(this, [this] { EndEffect(); });
    }
}

void InteractableEventHandler::WhenDisabled() {
    if (Interactable* item = object().GetComponent<Interactable>()) {
        item->OnTouchDown.Remove(this);
        item->OnTouchEnded.Remove(this);
    }
}

// On a drag, ItemMover::StartDrag kills the item's tweens and restores originalRotation before it
// raises OnTouchDown; raised earlier, this tilt would be killed too.
void InteractableEventHandler::StartEffect() {
    TweenSystem::Rotate(&object(), rotationAngle, 0.5f);
    if (ParticleSystem* ps = grainPS.get()) ps->Play();
    if (soundToPlay)
        if (SoundManager* sound = SoundManager::instance.get()) sound->PlayLoop(soundToPlay);
}

// ItemMover::StopDragLoop ends only the item's own loopingSound, so a different clip started by
// StartEffect must be stopped here.
void InteractableEventHandler::EndEffect() {
    TweenSystem::Rotate(&object(), initialAngle, 0.2f);
    if (ParticleSystem* ps = grainPS.get()) ps->Stop();
    // Stopping the loop channel also stops any other loop playing there.
    if (soundToPlay)
        if (SoundManager* sound = SoundManager::instance.get()) sound->StopLoop();
}

}  // namespace sv
