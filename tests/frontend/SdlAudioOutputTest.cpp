#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SampleClock.h"
#include "engine/core/Engine.h"
#include "engine/testing/HeadlessWorld.h"
#include "frontend/sdl/SdlAudioOutput.h"

namespace sv {
namespace {

// Plays its clip once from inside a frame, as game code does.
class PlaysOnce : public Component {
public:
    std::shared_ptr<const AudioClip> clip;

protected:
    void EveryFrame() override {
        if (clip) object().GetComponent<AudioSource>()->PlayOneShot(std::move(clip));
    }
};

// SDL's disk driver writes what the device plays to a file: a one-shot played through the
// mix model and the device lands there at its volume and its length.
TEST(SdlAudioOutput, TheDiskDriverRecordsAOneShotAtItsVolumeAndLength) {
    const std::string file = ::testing::TempDir() + "/sv-disk-audio-" + std::to_string(getpid()) + ".raw";
    std::filesystem::remove(file);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);

    HeadlessWorld w;
    std::vector<float> tone(4800);  // 0.1 s of 440 Hz at 0.8
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.8f * std::sin(2.f * 3.14159265f * 440.f * static_cast<float>(i) / 48000.f);
    auto clip = std::make_shared<AudioClip>("sounds/tone.wav", 48000, 1, tone);
    AudioSource& source = w.Create("Speaker").AddComponent<AudioSource>();
    source.volume = 0.5f;
    {
        SdlAudioOutput out;
        std::string error;
        ASSERT_TRUE(out.Open(error)) << error;
        out.SetLossless(true);
        out.Connect(AudioSystem::current()->mixer());
        source.object().AddComponent<PlaysOnce>().clip = clip;
        for (int i = 0; i < 15; ++i) {
            w.Step();
            out.AfterFrame(w.dt());
        }
        out.Drain(2.0);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::vector<float> samples;
    float f;
    while (in.read(reinterpret_cast<char*>(&f), sizeof f)) samples.push_back(f);
    ASSERT_GT(samples.size(), 2u * 4800u);
    float peak = 0.f;
    size_t first = samples.size(), last = 0;
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > 1e-4f) {
            peak = std::max(peak, std::fabs(samples[i]));
            first = std::min(first, i / 2);
            last = i / 2;
        }
    EXPECT_NEAR(peak, 0.4f, 0.01f);  // 0.8 at volume 0.5, on both channels
    EXPECT_NEAR(static_cast<double>(last - first), 4800.0, 48.0);
    std::filesystem::remove(file);
}

// A cosine (loud from its first sample, so the recording shows where it starts) of 48 whole
// periods in 0.1 s at the output's rate.
std::shared_ptr<const AudioClip> LoopingCosine() {
    std::vector<float> s(4800);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.8f * std::cos(2.0 * 3.14159265358979 * 48.0 * double(i) / 4800.0);
    return std::make_shared<AudioClip>("sounds/cosine.wav", 48000, 1, std::move(s));
}

std::vector<float> ReadFloats(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float f;
    while (in.read(reinterpret_cast<char*>(&f), sizeof f)) samples.push_back(f);
    return samples;
}

// Recording a run faster than real time through frames of uneven length, the file holds the
// looping clip sample for sample, with no gap, up to the last frame's sound.
TEST(SdlAudioOutput, ARecordingHoldsALoopUnbrokenToTheLastFrame) {
    const std::string file = ::testing::TempDir() + "/sv-disk-loop-" + std::to_string(getpid()) + ".raw";
    std::filesystem::remove(file);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const auto clip = LoopingCosine();
    const double frameSeconds[] = {0.014, 0.017, 0.01667, 0.0333};
    SampleClock total(48000);
    {
        HeadlessWorld w;
        AudioSource& source = w.Create("Speaker").AddComponent<AudioSource>();
        source.clip = clip;
        source.loop = true;
        source.volume = 0.5f;
        source.Play();
        SdlAudioOutput out;
        std::string error;
        ASSERT_TRUE(out.Open(error)) << error;
        out.SetLossless(true);
        out.Connect(AudioSystem::current()->mixer());
        for (int i = 0; i < 40; ++i) {
            w.engine().Step(static_cast<float>(frameSeconds[i % 4]));
            total.Take(w.engine().time().unscaledDeltaTime);
            out.AfterFrame(w.engine().time().unscaledDeltaTime);
        }
        out.Drain(2.0);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    unsetenv("SDL_DISKAUDIOFILE");

    const std::vector<float> samples = ReadFloats(file);
    size_t first = 0;
    while (first < samples.size() && samples[first] == 0.f) ++first;
    ASSERT_EQ(first % 2, 0u);
    first /= 2;
    const size_t frames = static_cast<size_t>(total.framesTaken());
    ASSERT_GE(samples.size() / 2, first + frames);
    const std::vector<float>& s = clip->samples();
    for (size_t i = 0; i < frames; ++i) {
        ASSERT_FLOAT_EQ(samples[2 * (first + i)], 0.5f * s[i % s.size()]) << i;
        ASSERT_EQ(samples[2 * (first + i) + 1], samples[2 * (first + i)]) << i;
    }
    std::filesystem::remove(file);
}

// Live, the device pulls on its own; paused, it pulls nothing and the sound holds; resumed,
// the voice goes on from where it stopped, having moved by exactly what the device played.
TEST(SdlAudioOutput, APausedDeviceHoldsTheSoundWhereItStopped) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    HeadlessWorld w;
    AudioSource& source = w.Create("Speaker").AddComponent<AudioSource>();
    source.clip = LoopingCosine();
    source.loop = true;
    {
        SdlAudioOutput out;
        std::string error;
        ASSERT_TRUE(out.Open(error)) << error;
        out.Connect(AudioSystem::current()->mixer());
        source.Play();
        w.Step();  // hands the voice to the device
        auto playFor = [&](uint64_t frames) {
            const uint64_t from = out.framesPlayed();
            for (int i = 0; i < 500 && out.framesPlayed() < from + frames; ++i) SDL_Delay(2);
            ASSERT_GE(out.framesPlayed(), from + frames) << "the device does not pull";
        };
        // The device's frames and the voice's position are read while it is paused.
        auto pausedAt = [&] {
            out.SetPaused(true);
            w.Step();
            return std::pair(out.framesPlayed(), std::llround(source.time() * 48000));
        };
        playFor(4096);
        const auto [played1, position1] = pausedAt();
        SDL_Delay(60);
        w.Step();
        EXPECT_EQ(out.framesPlayed(), played1);
        EXPECT_EQ(std::llround(source.time() * 48000), position1);
        out.SetPaused(false);
        playFor(4096);
        const auto [played2, position2] = pausedAt();
        EXPECT_GT(played2, played1);
        EXPECT_EQ((position1 + static_cast<long long>(played2 - played1)) % 4800, position2);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
}  // namespace sv
