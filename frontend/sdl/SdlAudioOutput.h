#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SampleClock.h"

namespace sv {

// The audio device. Connected to the engine's mixer, it plays it one of two ways:
// - live (the default): SDL's audio thread pulls blocks from the mixer on the device's own
//   clock, so the voices' positions follow the device and every block continues the last;
// - lossless (for recording drivers, whose file must hold every frame of a run that may go
//   faster than real time): after each frame the loop pulls the frame's real time of sound
//   from the mixer and queues it, waiting while the device is far behind; the device plays
//   the queue and waits for it when it runs dry, so the recording has no gaps.
class SdlAudioOutput {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    SdlAudioOutput() = default;
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Starts SDL's audio and opens the default device (48 kHz stereo float); false with
    // `error` when there is none.
    bool Open(std::string& error);
    bool isOpen() const { return device_ != 0; }

    // Plays `mixer` from now on (null: silence) and tells it that this output clocks it.
    // Does nothing unless open.
    void Connect(std::shared_ptr<AudioMixer> mixer);
    // After each frame, with the frame's real time in seconds: lossless, pulls that much
    // sound (whole samples, the fraction carried) and queues it, waiting while more than a
    // quarter second is queued; live, nothing (the device pulls by itself).
    void AfterFrame(double seconds);

    // Lossless or live (see above); set it before the first AfterFrame.
    void SetLossless(bool lossless);
    bool lossless() const { return lossless_; }
    // Muted, the device still pulls (the sounds go on) but plays silence.
    void SetMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    // Paused (a minimized window), nothing is pulled, so the sounds hold where they are and
    // go on from there when resumed.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Lossless: seconds queued and not yet played (0 when live).
    double queuedSeconds() const;
    // Lossless: waits until the device has played what is queued, for at most
    // `timeoutSeconds`; live: returns at once.
    void Drain(double timeoutSeconds);
    // Frames the device has played since opening.
    uint64_t framesPlayed() const { return framesPlayed_.load(); }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    void Fill(float* out, int frames);

    uint32_t device_ = 0;
    bool audioStarted_ = false;
    bool lossless_ = false;
    bool paused_ = false;
    std::atomic<bool> muted_{false};
    std::atomic<uint64_t> framesPlayed_{0};
    SampleClock clock_{kSampleRate};
    std::vector<float> block_;  // one piece of a lossless frame, pulled on the game thread

    // Shared with the audio thread, under mutex_ (never under SDL's device lock: the
    // lossless device waits on `ready_` inside its callback).
    mutable std::mutex mutex_;
    std::condition_variable ready_;  // the queue gained sound, lost sound, or is closing
    std::shared_ptr<AudioMixer> mixer_;
    std::vector<float> ring_;  // the lossless queue, a ring of frames
    size_t head_ = 0;          // frame index of the oldest queued frame
    size_t queued_ = 0;        // frames queued
    bool flushing_ = false;    // Drain: play out a last partial block instead of waiting
    bool closing_ = false;
};

}  // namespace sv
