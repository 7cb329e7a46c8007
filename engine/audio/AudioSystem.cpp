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
    SourceSettings settings;
    return Refresh(v, settings);
}

bool AudioSystem::Refresh(AudioVoice& v, SourceSettings& last) const {
    // Voices in a row from one source (the many one-shots of an effect channel) read the
    // source once.
    if (!(last.id == v.source.id())) {
        last.id = v.source.id();
        last.source = v.source.get();
        if (const AudioSource* s = last.source) {
            last.pitch = std::isfinite(s->pitch) ? std::max(0.f, s->pitch) : 1.f;
            last.paused = s->paused_ || listenerPaused_;
            last.volume = std::isfinite(s->volume) ? std::clamp(s->volume, 0.f, 1.f) : 0.f;
            last.silent = last.paused || s->mute;
        }
    }
    const AudioSource* s = last.source;
    if (!s) return false;
    // Assigning another clip to a source ends what it was playing as its main clip.
    if (!v.oneShot && s->clip != v.clip) return false;
    v.loop = !v.oneShot && s->loop;
    v.pitch = last.pitch;
    v.paused = last.paused;
    v.gain = last.silent ? 0.f : last.volume * v.volumeScale * listenerVolume_;
    return true;
}

void AudioSystem::RefreshAll() {
    SourceSettings last;
    std::erase_if(voices_, [&](AudioVoice& v) { return !Refresh(v, last); });
}

void AudioSystem::MoveVoice(AudioVoice& v, double frames) {
    v.position = std::clamp(frames, 0.0, static_cast<double>(v.clip->frameCount()));
    seeks_.push_back({v.id, v.position});
}

bool AudioSystem::HandedOverAlready() const {
    if (!seeks_.empty() || handed_.size() != voices_.size()) return false;
    for (size_t i = 0; i < voices_.size(); ++i) {
        const AudioVoice& v = voices_[i];
        if (!(handed_[i] == Handed{v.id, v.clip.get(), v.gain, v.pitch, v.loop, v.paused})) return false;
    }
    return true;
}

void AudioSystem::HandOver() {
    RefreshAll();
    // Twice a frame, with every voice that plays: copying them all (and counting their
    // clips' owners up and down) when nothing changed was a cost in every frame that many
    // sounds overlap. The mixer keeps its own positions either way.
    if (HandedOverAlready()) return;
    mixer_->HandOver(voices_, seeks_);
    seeks_.clear();
    handed_.clear();
    for (const AudioVoice& v : voices_)
        handed_.push_back({v.id, v.clip.get(), v.gain, v.pitch, v.loop, v.paused});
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
