#pragma once
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace sv {

// Turns the mix model's voices into samples, for the frontend's audio device and for tests.
// The frontend, after each Engine::Step(dt) (its own present stage runs after the audio
// system's, which brings the voices up to date), renders the next dt of sound:
//   AudioMixer::Render(AudioSystem::current()->voices(), buffer, frames, channels, rate);
// with frames = dt * rate (carrying the fraction over), and queues the buffer.
class AudioMixer {
public:
    // Renders `frames` frames of `voices` into `out` (frames * channels floats, interleaved)
    // at `sampleRate` Hz: each voice at its gain, resampled by linear interpolation at its
    // pitch times its clip's rate over `sampleRate`, all voices summed and clamped to
    // [-1, 1]. Rendering starts `offsetSeconds` of real time after the voices' positions, so
    // a frame's sound can be rendered in several pieces. Paused voices are silent; a mono
    // clip feeds every channel; a mono output averages a clip's channels.
    static void Render(const std::vector<AudioVoice>& voices, float* out, int frames, int channels,
                       int sampleRate, double offsetSeconds = 0.0);
};

}  // namespace sv
