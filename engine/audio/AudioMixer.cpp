#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sv {

// The lock is a plain mutex rather than a lock-free command queue: besides the game's
// changes, the positions have to travel back, and both directions are a short copy of a few
// dozen voices. The game thread holds it only for that copy (the new list is built before
// taking it, and the old one is freed after releasing it), the device only for one block's
// mix; neither allocates or frees while holding it, so the device never waits for more than
// a copy and never allocates at all.

namespace {

// Channel `ch` of the output from clip frame `i` (samples interleaved, `cc` per frame).
inline float ClipSample(const float* s, size_t i, int cc, int ch, int outChannels) {
    if (cc == 1) return s[i];
    if (outChannels == 1) {
        float sum = 0.f;
        for (int c = 0; c < cc; ++c) sum += s[i * static_cast<size_t>(cc) + static_cast<size_t>(c)];
        return sum / static_cast<float>(cc);
    }
    return s[i * static_cast<size_t>(cc) + static_cast<size_t>(std::min(ch, cc - 1))];
}

bool Playable(const AudioVoice& v) {
    return v.clip && !v.paused && v.clip->frameCount() > 0 && v.clip->channels() > 0 &&
           v.clip->sampleRate() > 0;
}

// Adds `frames` frames of `v`, from its position, to `out`.
void MixVoice(const AudioVoice& v, float* out, int frames, int channels, int sampleRate) {
    const AudioClip& clip = *v.clip;
    const size_t n = clip.frameCount();
    const int cc = clip.channels();
    const double step = static_cast<double>(v.pitch) * clip.sampleRate() / sampleRate;
    if (!(step > 0.0)) return;  // a voice at pitch 0 stands still: nothing to hear
    const double length = static_cast<double>(n);
    double pos = v.position;
    if (v.loop)
        pos = std::fmod(pos, length);
    else if (pos >= length)
        return;
    const float* s = clip.samples().data();
    for (int f = 0; f < frames; ++f) {
        if (pos >= length) break;  // only a non-looping voice gets here
        const size_t i0 = static_cast<size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        // The frame after the last is the first again when looping; a voice that ends holds
        // its last frame for the final fraction.
        const size_t i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
        float* o = out + static_cast<size_t>(f) * static_cast<size_t>(channels);
        for (int ch = 0; ch < channels; ++ch) {
            const float a = ClipSample(s, i0, cc, ch, channels);
            const float b = ClipSample(s, i1, cc, ch, channels);
            o[ch] += v.gain * (a + (b - a) * frac);
        }
        pos += step;
        if (v.loop && pos >= length) pos = std::fmod(pos, length);
    }
}

// Moves `v` on by `frames` output frames. The new position is computed from the count rather
// than by summing steps, so Skip and Pull land on the same position for the same frames, and
// the frame clock's positions are exact whenever the rates divide evenly.
void Advance(AudioVoice& v, int frames, int sampleRate) {
    const double length = static_cast<double>(v.clip->frameCount());
    const double delta = static_cast<double>(frames) * static_cast<double>(v.pitch) *
                         static_cast<double>(v.clip->sampleRate()) / static_cast<double>(sampleRate);
    if (!(delta > 0.0)) return;
    const double pos = v.position + delta;
    if (v.loop)
        v.position = pos >= length ? std::fmod(pos, length) : pos;
    else
        v.position = std::min(pos, length);  // played to its end; the game drops it
}

void Clamp(float* out, size_t count) {
    for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace

AudioMixer::AudioMixer() {
    voices_.reserve(64);
    next_.reserve(64);
}

void AudioMixer::HandOver(const std::vector<AudioVoice>& voices, const std::vector<Seek>& seeks) {
    next_.assign(voices.begin(), voices.end());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t j = 0;
        for (AudioVoice& v : next_) {
            assert(&v == next_.data() || (&v)[-1].id < v.id);  // in the order they started
            while (j < voices_.size() && voices_[j].id < v.id) ++j;
            if (j == voices_.size() || voices_[j].id != v.id) continue;  // a new voice
            const bool seeked =
                std::any_of(seeks.begin(), seeks.end(), [&](const Seek& s) { return s.id == v.id; });
            if (!seeked) v.position = voices_[j].position;
        }
        voices_.swap(next_);
    }
    next_.clear();  // the voices that ended let go of their clips here, on the game thread
}

void AudioMixer::ReadBack(std::vector<AudioVoice>& voices) const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t j = 0;
    for (AudioVoice& v : voices) {
        while (j < voices_.size() && voices_[j].id < v.id) ++j;
        if (j < voices_.size() && voices_[j].id == v.id) v.position = voices_[j].position;
    }
}

void AudioMixer::Pull(float* out, int frames, int channels, int sampleRate) {
    if (!out || frames <= 0 || channels <= 0 || sampleRate <= 0) return;
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    std::fill(out, out + count, 0.f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (AudioVoice& v : voices_) {
        if (!Playable(v)) continue;
        if (v.gain > 0.f) MixVoice(v, out, frames, channels, sampleRate);
        Advance(v, frames, sampleRate);
    }
    Clamp(out, count);
}

void AudioMixer::Skip(int frames, int sampleRate) {
    if (frames <= 0 || sampleRate <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    for (AudioVoice& v : voices_)
        if (Playable(v)) Advance(v, frames, sampleRate);
}

size_t AudioMixer::voiceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return voices_.size();
}

void AudioMixer::Render(const std::vector<AudioVoice>& voices, float* out, int frames, int channels,
                        int sampleRate) {
    if (!out || frames <= 0 || channels <= 0 || sampleRate <= 0) return;
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    std::fill(out, out + count, 0.f);
    for (const AudioVoice& v : voices)
        if (Playable(v) && v.gain > 0.f) MixVoice(v, out, frames, channels, sampleRate);
    Clamp(out, count);
}

}  // namespace sv
