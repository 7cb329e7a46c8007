#include "frontend/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

namespace sv {

namespace {
// Lossless: how far the loop may run ahead of the device before it waits, the piece it pulls
// at a time, and the queue, which holds both with room to spare.
constexpr size_t kMaxQueuedFrames = SdlAudioOutput::kSampleRate / 4;
constexpr int kPieceFrames = 4096;
constexpr size_t kRingFrames = SdlAudioOutput::kSampleRate;
static_assert(kMaxQueuedFrames + kPieceFrames <= kRingFrames);
constexpr int kDeviceFrames = 1024;  // the block SDL's thread asks for
}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) {
        // A lossless callback may be waiting for sound that will never come.
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        ready_.notify_all();
        SDL_CloseAudioDevice(device_);
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (mixer_) mixer_->SetExternalClock(false);
}

bool SdlAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio (") + SDL_GetError() + ")";
        return false;
    }
    audioStarted_ = true;
    ring_.assign(kRingFrames * kChannels, 0.f);
    block_.assign(static_cast<size_t>(kPieceFrames) * kChannels, 0.f);
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kDeviceFrames;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to the device's format itself, so the callback always
    // fills 48 kHz stereo float.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = std::string("cannot open the audio device (") + SDL_GetError() + ")";
        return false;
    }
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return true;
}

void SdlAudioOutput::Connect(std::shared_ptr<AudioMixer> mixer) {
    if (!device_) return;
    if (mixer) mixer->SetExternalClock(true);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mixer_.swap(mixer);
    }
    // The mixer let go of (if any) goes back to the engine's frame clock, and is freed, if
    // it is the last hold, here rather than on the audio thread.
    if (mixer && mixer != mixer_) mixer->SetExternalClock(false);
}

void SdlAudioOutput::SetLossless(bool lossless) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lossless_ = lossless;
    }
    ready_.notify_all();
}

void SdlAudioOutput::SetPaused(bool paused) {
    if (paused == paused_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        paused_ = paused;
    }
    // SDL pauses under its device lock, which a lossless callback waiting for sound holds:
    // the flag above lets it return first.
    ready_.notify_all();
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    output->Fill(reinterpret_cast<float*>(stream), frames);
    output->framesPlayed_ += static_cast<uint64_t>(frames);
}

void SdlAudioOutput::Fill(float* out, int frames) {
    const size_t want = static_cast<size_t>(frames);
    std::unique_lock<std::mutex> lock(mutex_);
    if (lossless_) {
        // A recording must not have gaps: rather than play silence when the loop is late,
        // the device waits for it (a recording driver's clock is nobody's ear).
        ready_.wait(lock, [&] { return queued_ >= want || flushing_ || closing_ || paused_ || !lossless_; });
        const size_t take = std::min(queued_, want);
        for (size_t f = 0; f < take; ++f) {
            const size_t from = ((head_ + f) % kRingFrames) * kChannels;
            for (int c = 0; c < kChannels; ++c)
                out[f * kChannels + static_cast<size_t>(c)] = ring_[from + static_cast<size_t>(c)];
        }
        std::fill(out + take * kChannels, out + want * kChannels, 0.f);
        head_ = (head_ + take) % kRingFrames;
        queued_ -= take;
        lock.unlock();
        ready_.notify_all();
    } else if (mixer_) {
        mixer_->Pull(out, frames, kChannels, kSampleRate);
    } else {
        std::fill(out, out + want * kChannels, 0.f);
    }
    if (muted_) std::fill(out, out + want * kChannels, 0.f);
}

void SdlAudioOutput::AfterFrame(double seconds) {
    if (!device_ || !lossless_ || paused_ || !(seconds > 0.0)) return;
    int frames = clock_.Take(seconds);
    std::shared_ptr<AudioMixer> mixer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mixer = mixer_;
        flushing_ = false;
    }
    while (frames > 0) {
        const int n = std::min(frames, kPieceFrames);
        if (mixer)
            mixer->Pull(block_.data(), n, kChannels, kSampleRate);
        else
            std::fill(block_.begin(), block_.end(), 0.f);
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [&] { return queued_ <= kMaxQueuedFrames || closing_; });
        for (size_t f = 0; f < static_cast<size_t>(n); ++f) {
            const size_t to = ((head_ + queued_ + f) % kRingFrames) * kChannels;
            for (int c = 0; c < kChannels; ++c)
                ring_[to + static_cast<size_t>(c)] = block_[f * kChannels + static_cast<size_t>(c)];
        }
        queued_ += static_cast<size_t>(n);
        lock.unlock();
        ready_.notify_all();
        frames -= n;
    }
}

double SdlAudioOutput::queuedSeconds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<double>(queued_) / kSampleRate;
}

void SdlAudioOutput::Drain(double timeoutSeconds) {
    if (!device_ || !lossless_) return;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        flushing_ = true;
        ready_.notify_all();
        ready_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                        [&] { return queued_ == 0 || closing_ || paused_; });
    }
    // The device still writes the last block it took from the queue.
    SDL_Delay(static_cast<Uint32>(std::ceil(kDeviceFrames * 1000.0 / kSampleRate)) * 2);
}

}  // namespace sv
