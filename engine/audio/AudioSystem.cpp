#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace sv {

AudioSystem::AudioSystem() {
    voices_.reserve(64);
}

AudioSystem::~AudioSystem() = default;

std::vector<const AudioVoice*> AudioSystem::VoicesOf(const AudioSource& source) const {
    std::vector<const AudioVoice*> out;
    for (const AudioVoice& v : voices_)
        if (v.source.get() == &source) out.push_back(&v);
    return out;
}

AudioVoice* AudioSystem::MainVoice(const AudioSource& source) {
    for (AudioVoice& v : voices_)
        if (!v.oneShot && v.source.get() == &source) return &v;
    return nullptr;
}

const AudioVoice* AudioSystem::MainVoice(const AudioSource& source) const {
    return const_cast<AudioSystem*>(this)->MainVoice(source);
}

void AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                             float volumeScale) {
    if (!clip || clip->frameCount() == 0 || clip->sampleRate() <= 0) return;
    AudioVoice v;
    v.source = Handle<AudioSource>(&source);
    v.clip = std::move(clip);
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    Refresh(v);
    voices_.push_back(std::move(v));
}

void AudioSystem::StopVoices(const AudioSource& source, bool oneShotsToo) {
    std::erase_if(voices_, [&](const AudioVoice& v) {
        return v.source.get() == &source && (oneShotsToo || !v.oneShot);
    });
}

bool AudioSystem::Refresh(AudioVoice& v) const {
    const AudioSource* s = v.source.get();
    if (!s) return false;
    // Assigning another clip to a source ends what it was playing as its main clip.
    if (!v.oneShot && s->clip != v.clip) return false;
    v.loop = !v.oneShot && s->loop;
    v.pitch = std::isfinite(s->pitch) ? std::max(0.f, s->pitch) : 1.f;
    v.paused = s->paused_ || listenerPaused_;
    const float volume = std::isfinite(s->volume) ? std::clamp(s->volume, 0.f, 1.f) : 0.f;
    v.gain = v.paused || s->mute ? 0.f : volume * v.volumeScale * listenerVolume_;
    return true;
}

void AudioSystem::RefreshAll() {
    std::erase_if(voices_, [this](AudioVoice& v) { return !Refresh(v); });
}

void AudioSystem::InputStage(Engine& engine) {
    const double dt = engine.time().unscaledDeltaTime;
    std::erase_if(voices_, [&](AudioVoice& v) {
        if (!Refresh(v)) return true;
        if (v.paused) return false;
        const double frames = static_cast<double>(v.clip->frameCount());
        v.position += dt * v.clip->sampleRate() * v.pitch;
        if (v.position < frames) return false;
        if (!v.loop) return true;  // reached the end of its clip
        v.position = std::fmod(v.position, frames);
        return false;
    });
}

void AudioSystem::PresentStage(Engine&) {
    RefreshAll();
}

void AudioSystem::ComponentDestroyed(Component& component) {
    // Disabling already stopped the source; this only guards against a source removed
    // without being disabled first.
    std::erase_if(voices_, [&](const AudioVoice& v) { return v.source.id() == component.handleId(); });
}

}  // namespace sv
