#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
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
    const std::string file = ::testing::TempDir() + "/sv-disk-audio.raw";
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

}  // namespace
}  // namespace sv
