/*
 * Renders each frame's voices into a float buffer and pushes it to SDL's audio queue, without a
 * callback. Open must succeed first; without a device, Render and Drain return at once. The
 * queue's length steers Render, which either waits or drops sound when too much is pending.
 */
#include "frontend/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace sv {

namespace {
// Sound kept ahead of the device: enough to ride over a slow frame, little enough to stay
// in time with the picture.
constexpr double kLead = 0.05;
constexpr double kMaxQueued = 0.25;
}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
    // The device closes before its subsystem shuts down. The two are tracked apart because Open
    // can start the subsystem and still find no device.
    if (device_) SDL_CloseAudioDevice(device_);
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio (") + SDL_GetError() + ")";
        return false;
    }
    audioStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // Allowing no changes makes SDL convert to the wanted format itself, so the mixer's rate and
    // channel count hold on whatever hardware is there.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = std::string("cannot open the audio device (") + SDL_GetError() + ")";
        return false;
    }
    // A little silence first, so the first frames of sound never run dry.
    std::vector<float> lead(static_cast<size_t>(kLead * kSampleRate) * kChannels, 0.f);
    SDL_QueueAudio(device_, lead.data(), static_cast<Uint32>(lead.size() * sizeof(float)));
    // SDL opens devices paused; this starts playback.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::SetPaused(bool paused) {
    paused_ = paused;
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

double SdlAudioOutput::queuedSeconds() const {
    if (!device_) return 0.0;
    return static_cast<double>(SDL_GetQueuedAudioSize(device_)) / (sizeof(float) * kChannels * kSampleRate);
}

void SdlAudioOutput::Render(const std::vector<AudioVoice>& voices, double seconds) {
    if (!device_ || !(seconds > 0.0)) return;
    // Carrying the fraction keeps sound from drifting against the frame times: 0.0167 s is 801.6
    // frames, so 801 are rendered and 0.6 is added to the next call, which gets 802.
    const double exact = seconds * kSampleRate + carry_;
    const int frames = static_cast<int>(std::floor(exact));
    carry_ = exact - frames;
    if (frames <= 0) return;
    buffer_.assign(static_cast<size_t>(frames) * kChannels, 0.f);
    // Muted sound still queues zeros, so the timing is the same as when heard.
    if (!muted_) AudioMixer::Render(voices, buffer_.data(), frames, kChannels, kSampleRate);
    framesRendered_ += static_cast<uint64_t>(frames);
    // At 4 bytes, 2 channels and 48000 Hz, the limit of 0.25 s is 96000 bytes. Dropping empties
    // the whole queue, and this frame's sound then starts it afresh.
    if (lossless_)
        while (queuedSeconds() > kMaxQueued) SDL_Delay(2);
    else if (queuedSeconds() > kMaxQueued)
        SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

void SdlAudioOutput::Drain(double timeoutSeconds) {
    if (!device_) return;
    // The time limit also ends the wait when the queue does not shrink, as on a paused device.
    const Uint64 start = SDL_GetTicks64();
    while (SDL_GetQueuedAudioSize(device_) > 0 &&
           static_cast<double>(SDL_GetTicks64() - start) < timeoutSeconds * 1000.0)
        SDL_Delay(5);
    // The device still holds the last buffer it took from the queue.
    SDL_Delay(static_cast<Uint32>(std::ceil(1024.0 * 1000.0 / kSampleRate)) * 2);
}

}  // namespace sv
