#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace sv {

// The audio device: after each frame the loop hands it the mix model's voices and the
// frame's length, and it renders that much sound with the engine's mixer and queues it, so
// what is heard is exactly what tests read from the model.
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

    // Renders the next `seconds` of `voices` and queues it (silence while muted). When the
    // device lags more than a fraction of a second behind (a run faster than real time),
    // the queued sound is dropped rather than let the queue grow, unless lossless.
    void Render(const std::vector<AudioVoice>& voices, double seconds);
    // Lossless: Render waits for the device instead of dropping sound (for recording
    // drivers, whose file must hold every frame).
    void SetLossless(bool lossless) { lossless_ = lossless; }
    bool lossless() const { return lossless_; }
    // Pauses (true) or resumes the device: what is queued waits and is heard on resuming.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    void SetMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    // Seconds queued and not yet played.
    double queuedSeconds() const;
    // Waits until the device has played what is queued, for at most `timeoutSeconds`.
    void Drain(double timeoutSeconds);
    // Frames rendered since opening.
    uint64_t framesRendered() const { return framesRendered_; }

private:
    uint32_t device_ = 0;
    bool audioStarted_ = false;
    bool muted_ = false;
    bool paused_ = false;
    bool lossless_ = false;
    double carry_ = 0.0;  // fraction of a frame owed by the last render
    std::vector<float> buffer_;
    uint64_t framesRendered_ = 0;
};

}  // namespace sv
