#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace sv {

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

void MixVoice(const AudioVoice& v, float* out, int frames, int channels, int sampleRate,
              double offsetSeconds) {
    const AudioClip& clip = *v.clip;
    const size_t n = clip.frameCount();
    const int cc = clip.channels();
    if (n == 0 || cc <= 0 || clip.sampleRate() <= 0) return;
    const double step = static_cast<double>(v.pitch) * clip.sampleRate() / sampleRate;
    if (!(step > 0.0)) return;  // a voice at pitch 0 stands still: nothing to hear
    const double length = static_cast<double>(n);
    double pos = v.position + offsetSeconds * clip.sampleRate() * v.pitch;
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
        if (v.loop) pos = pos >= length ? std::fmod(pos, length) : pos;
    }
}

}  // namespace

void AudioMixer::Render(const std::vector<AudioVoice>& voices, float* out, int frames, int channels,
                        int sampleRate, double offsetSeconds) {
    if (!out || frames <= 0 || channels <= 0 || sampleRate <= 0) return;
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    std::fill(out, out + count, 0.f);
    for (const AudioVoice& v : voices)
        if (v.clip && !v.paused && v.gain > 0.f)
            MixVoice(v, out, frames, channels, sampleRate, offsetSeconds);
    for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace sv
