#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace sv {

AudioSystem::AudioSystem() : mixer_(std::make_shared<AudioMixer>()) {
    voices_.reserve(64);
}

AudioSystem::~AudioSystem() {
    // A device that still holds the mixer plays silence from here on.
    mixer_->HandOver({}, {});
    mixer_->SetExternalClock(false);
}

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
    v.id = nextId_++;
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

void AudioSystem::MoveVoice(AudioVoice& v, double frames) {
    v.position = std::clamp(frames, 0.0, static_cast<double>(v.clip->frameCount()));
    seeks_.push_back({v.id, v.position});
}

void AudioSystem::HandOver() {
    RefreshAll();
    mixer_->HandOver(voices_, seeks_);
    seeks_.clear();
}

void AudioSystem::InputStage(Engine& engine) {
    // Changes made between frames (a script's calls, a scene loaded by the frontend) are
    // heard from this frame on, as if they had come with the last frame's hand-over.
    HandOver();
    if (!mixer_->externalClock()) mixer_->Skip(clock_.Take(engine.time().unscaledDeltaTime), kFrameClockRate);
    mixer_->ReadBack(voices_);
    std::erase_if(voices_, [](const AudioVoice& v) {
        return !v.loop && v.position >= static_cast<double>(v.clip->frameCount());
    });
}

void AudioSystem::PresentStage(Engine&) {
    HandOver();
}

void AudioSystem::ComponentDestroyed(Component& component) {
    // Disabling already stopped the source; this only guards against a source removed
    // without being disabled first.
    std::erase_if(voices_, [&](const AudioVoice& v) { return v.source.id() == component.handleId(); });
}

}  // namespace sv
