/*
 * Plays clips through three audio sources: one-shots on the effect and button sources, and a
 * single replaceable clip on the loop source. Other code reaches the component through the static
 * instance. Each call looks its source up again through a handle and does nothing when the source
 * is gone.
 */
#include "game/core/SoundManager.h"

#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(SoundManager);
SV_REGISTER_PROGRAM_STATE(SoundManager);

void SoundManager::Reflect(TypeBuilder& t) {
    t.Field("effectSource", &SoundManager::effectSource)
        .Field("buttonSource", &SoundManager::buttonSource)
        .Field("loopSource", &SoundManager::loopSource)
        .Field("buttonClick", &SoundManager::buttonClick);
    t.Method("StopLoop", &SoundManager::StopLoop).Method("ChangeVolume", &SoundManager::ChangeVolume);
}

ProgramState::Fields SoundManager::ReadStatics() {
    return ProgramState::Fields{{"instance", Value(Handle<Component>(instance))}};
}

void SoundManager::ResetStatics() {
    instance.reset();
}

// A later SoundManager takes the slot over from an earlier one.
void SoundManager::AtCreation() {
    instance = this;
}

// The sources come from scene data, which the game trusts; a missing one only goes silent.
void SoundManager::PlayEffect(std::shared_ptr<const AudioClip> clip) {
    if (AudioSource* s = effectSource.get(); s && clip) s->PlayOneShot(std::move(clip));
}

void SoundManager::ButtonTap(std::shared_ptr<const AudioClip> clip) {
    if (AudioSource* s = buttonSource.get(); s && clip) s->PlayOneShot(std::move(clip));
}

// Unlike the one-shot calls, this does not filter out a null clip: it replaces the current clip
// and Play is still called.
void SoundManager::PlayLoop(std::shared_ptr<const AudioClip> clip) {
    AudioSource* s = loopSource.get();
    if (!s) return;
    s->clip = std::move(clip);
    s->Play();
}

void SoundManager::StopLoop() {
    AudioSource* s = loopSource.get();
    if (!s) return;
    s->Stop();
    // Gives up the source's share in the clip, so a stopped loop does not keep it alive.
    s->clip.reset();
}

// The value is passed on unclamped, so keeping it within 0..1 is up to the caller.
void SoundManager::ChangeVolume(float value) {
    if (AudioSource* s = effectSource.get()) s->volume = value;
    if (AudioSource* s = loopSource.get()) s->volume = value;
}

}  // namespace sv
