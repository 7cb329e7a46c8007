/*
 * Switches a looping effect on and off: a sound on the shared loop channel, an optional audio
 * source, particles and an animator state. OnCurtainTap toggles it by isOpen and stores the result
 * under the object through TappableKit. BeforeFirstFrame reads that stored value back, so an
 * effect left on can start again without a tap.
 */
#include "game/tappables/LoopAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/SoundManager.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(LoopAnimation);

void LoopAnimation::Reflect(TypeBuilder& t) {
    t.Field("animationClipToPlay", &LoopAnimation::animationClipToPlay)
        .Field("ButtonTab", &LoopAnimation::ButtonTab)
        .Field("ItemSound", &LoopAnimation::ItemSound)
        .Field("LoopSound", &LoopAnimation::LoopSound)
        .Field("PS", &LoopAnimation::PS)
        .Field("isOpen", &LoopAnimation::isOpen);
    t.Method("OnCurtainTap", &LoopAnimation::OnCurtainTap);
}

void LoopAnimation::BeforeFirstFrame() {
    isOpen = false;
    // With any other gate value the effect stays off, and neither the stored state nor the
    // animator is touched.
    if (TappableKit::SceneGate(*this) != 1) return;
    if (TappableKit::Remembered(object()) == 1)
        SwitchOn(false);
    else
        TappableKit::RebindAndDisable(object().GetComponent<Animator>());
}

// A restore passes false, which skips the click sound and the storing, since the stored value is
// already 1.
void LoopAnimation::SwitchOn(bool tapped) {
    isOpen = true;
    if (tapped) TappableKit::PlayEffect(ButtonTab);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayLoop(ItemSound);
    if (AudioSource* s = LoopSound.get()) s->Play();
    if (ParticleSystem* p = PS.get()) p->Play();
    if (tapped) TappableKit::Remember(object(), 1);
    if (Animator* a = object().GetComponent<Animator>()) {
        a->SetEnabled(true);
        TappableKit::PlayStateOf(a, animationClipToPlay);
    }
}

void LoopAnimation::OnCurtainTap() {
    if (!isOpen) return SwitchOn(true);
    isOpen = false;
    TappableKit::PlayEffect(ButtonTab);
    if (AudioSource* s = LoopSound.get()) s->Stop();
    if (ParticleSystem* p = PS.get()) p->Stop();
    // The loop channel is shared: whatever it plays now stops.
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopLoop();
    TappableKit::Remember(object(), 0);
    // Rebinding puts the animator back to its starting pose, so the object does not freeze in
    // mid-loop.
    TappableKit::RebindAndDisable(object().GetComponent<Animator>());
}

}  // namespace sv
