#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace sv {

// Turns voices into samples and owns the play position of every voice it plays. The game
// thread hands it the mix model's voices (HandOver) and reads their positions back
// (ReadBack); the audio device pulls samples on its own thread and clock (Pull), and each
// position advances by exactly what was pulled, so one block of sound always continues the
// one before, whatever the lengths of the game's frames. Without a device the engine
// advances it by whole samples instead (Skip). Voices are matched by id, and both sides keep
// them in the order they started (ascending ids).
//
// Thread safety: HandOver, ReadBack, Pull and Skip may run on different threads; the other
// functions belong to the game thread.
class AudioMixer {
public:
    // A position that the game set (AudioSource::SetTime) and that the mixer takes over.
    struct Seek {
        uint64_t id = 0;
        double position = 0.0;  // frames into the clip
    };

    AudioMixer();

    // Game thread: from now on the mixer plays exactly `voices` (their clip, gain, pitch, loop
    // and pause). A voice it already plays keeps its own position unless `seeks` names it;
    // a new one starts from its `position`; one that is not listed ends.
    void HandOver(const std::vector<AudioVoice>& voices, const std::vector<Seek>& seeks);
    // Game thread: copies the mixer's position of each voice into `voices` (a voice that was
    // not handed over yet keeps its own). A non-looping voice that played to its end reads
    // the clip's length.
    void ReadBack(std::vector<AudioVoice>& voices) const;

    // Device: renders the next `frames` frames into `out` (frames * channels floats,
    // interleaved, overwritten) at `sampleRate` Hz and advances every voice that is not
    // paused by them. Muted voices (gain 0) advance silently.
    void Pull(float* out, int frames, int channels, int sampleRate);
    // Advances every voice that is not paused as a Pull of `frames` frames at `sampleRate`
    // Hz would, without rendering (for runs without a device).
    void Skip(int frames, int sampleRate);

    // Game thread: something other than the engine's frame clock advances this mixer (a
    // device pulling it, or a recording output pulling it after each frame).
    void SetExternalClock(bool external) { externalClock_ = external; }
    bool externalClock() const { return externalClock_; }
    // Voices the mixer holds (including ended ones not yet dropped by a hand-over).
    size_t voiceCount() const;

    // Renders `frames` frames of `voices` from their positions into `out` (frames *
    // channels floats, interleaved, overwritten) at `sampleRate` Hz, leaving the positions
    // as they are: each voice at its gain, resampled by linear interpolation at its pitch
    // times its clip's rate over `sampleRate`, all voices summed and clamped to [-1, 1].
    // Paused voices are silent; a mono clip feeds every channel; a mono output averages a
    // clip's channels.
    static void Render(const std::vector<AudioVoice>& voices, float* out, int frames, int channels,
                       int sampleRate);

private:
    mutable std::mutex mutex_;
    std::vector<AudioVoice> voices_;  // what is playing; guarded by mutex_
    std::vector<AudioVoice> next_;    // the next hand-over, built outside the lock
    bool externalClock_ = false;
};

}  // namespace sv
