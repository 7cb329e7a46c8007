/*
 * Passes a source's play, stop, pause and seek calls on to the current AudioSystem, which is asked
 * for the source's voices each time. The source itself keeps only its settings and the pause flag.
 * Without a current system nothing starts, isPlaying reads false and time reads 0.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

void AudioSource::Reflect(TypeBuilder& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Field("loop", &AudioSource::loop)
        .Field("pitch", &AudioSource::pitch)
        .Field("playOnStart", &AudioSource::playOnStart);
    t.Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("Resume", &AudioSource::Resume);
}

void AudioSource::WhenEnabled() {
    if (playOnStart && clip) Play();
}

void AudioSource::WhenDisabled() {
    Stop();
}

void AudioSource::Play() {
    AudioSystem* s = AudioSystem::current();
    if (!s || !clip || !isActiveAndEnabled()) return;
    // Cleared only after the checks, so a Play that cannot start leaves a paused source paused.
    paused_ = false;
    s->StopVoices(*this, false);
    s->StartVoice(*this, clip, false, 1.f);
}

void AudioSource::Stop() {
    paused_ = false;
    if (AudioSystem* s = AudioSystem::current()) s->StopVoices(*this, true);
}

void AudioSource::Pause() {
    // Set even when there is no audio system or nothing is playing; it holds until Play, Stop or
    // Resume clears it.
    paused_ = true;
    if (AudioSystem* s = AudioSystem::current()) s->RefreshAll();
}

void AudioSource::Resume() {
    paused_ = false;
    if (AudioSystem* s = AudioSystem::current()) s->RefreshAll();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    AudioSystem* s = AudioSystem::current();
    if (!s || !shot || !isActiveAndEnabled()) return;
    // Unlike Play, this neither stops other voices nor releases a pause. A negative scale becomes
    // 0.
    s->StartVoice(*this, std::move(shot), true, std::max(0.f, volumeScale));
}

bool AudioSource::isPlaying() const {
    const AudioSystem* s = AudioSystem::current();
    return s && !paused_ && s->MainVoice(*this);
}

double AudioSource::time() const {
    const AudioSystem* s = AudioSystem::current();
    const AudioVoice* v = s ? s->MainVoice(*this) : nullptr;
    // Positions count clip frames, so 96000 frames into a 48000 Hz clip reads as 2 seconds.
    return v ? v->position / v->clip->sampleRate() : 0.0;
}

void AudioSource::SetTime(double seconds) {
    AudioSystem* s = AudioSystem::current();
    AudioVoice* v = s ? s->MainVoice(*this) : nullptr;
    // The reverse conversion: 1.5 seconds into a 44100 Hz clip is frame 66150. Without a main
    // voice the call does nothing.
    if (v) s->MoveVoice(*v, seconds * v->clip->sampleRate());
}

SV_REGISTER_COMPONENT(AudioSource);

}  // namespace sv
