#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SampleClock.h"
#include "engine/testing/HeadlessWorld.h"

// A looping clip played across frames of uneven length must come out as one unbroken copy of
// the clip, whichever clock drives the mixer: a device pulling fixed blocks on a clock of its
// own, a recording output pulling each frame's time after the frame, or no device at all.

namespace sv {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kRate = 48000;  // the output's rate
constexpr int kChannels = 2;
constexpr float kGain = 0.5f;
// Milliseconds of real time per frame, repeated: every frame differs from the one before,
// and most are not a whole number of samples.
constexpr double kFrameMs[] = {14.01, 17, 16.67, 33.3};

// `periods` whole periods of a sine over `frames` frames, so that the loop has no seam.
std::shared_ptr<const AudioClip> LoopingSine(int rate, int frames, int periods) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(std::sin(kTwoPi * periods * static_cast<double>(i) / frames));
    return std::make_shared<AudioClip>("sine.wav", rate, 1, std::move(s));
}

// A saw whose reset is its largest step.
std::shared_ptr<const AudioClip> Saw(int rate, int frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (size_t i = 0; i < s.size(); ++i) s[i] = -0.9f + 1.8f * static_cast<float>(i % 100) / 99.f;
    return std::make_shared<AudioClip>("saw.wav", rate, 1, std::move(s));
}

// The largest step between consecutive samples of the clip, the wrap from last to first
// included.
float LargestStep(const AudioClip& clip) {
    const std::vector<float>& s = clip.samples();
    float step = std::fabs(s.front() - s.back());
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

enum class Clock { Device, Recording, FrameClock };

struct Played {
    std::vector<float> left;        // the left channel of everything heard, from the voice's start
    std::vector<double> positions;  // the source's time() after each frame
};

// Plays `clip` looping at `pitch` through `frames` frames of the uneven lengths, with the
// mixer clocked by `clock`, and returns what was heard.
Played Play(std::shared_ptr<const AudioClip> clip, float pitch, Clock clock, int frames) {
    HeadlessWorld w;
    AudioSystem& audio = *AudioSystem::current();
    AudioMixer& mixer = *audio.mixer();
    AudioSource& source = w.Create("speaker").AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.volume = kGain;
    source.pitch = pitch;
    source.Play();

    Played p;
    std::vector<float> block;
    auto hear = [&](int n, const std::function<void(float*)>& fill) {
        block.assign(static_cast<size_t>(n) * kChannels, 0.f);
        fill(block.data());
        for (int f = 0; f < n; ++f) p.left.push_back(block[static_cast<size_t>(f) * kChannels]);
    };

    mixer.SetExternalClock(clock != Clock::FrameClock);
    SampleClock frameSamples(kRate);
    // The device's clock runs a little fast against the game's, and it pulls blocks of an
    // odd size whenever it is less than a block ahead: between two frames it pulls none, one
    // or several.
    constexpr int kBlock = 441;
    double gameTime = 0.0;
    int64_t devicePulled = 0;
    for (int i = 0; i < frames; ++i) {
        const double dt = kFrameMs[i % std::size(kFrameMs)] / 1000.0;
        w.engine().Step(static_cast<float>(dt));
        const double frameDt = w.engine().time().unscaledDeltaTime;
        gameTime += frameDt;
        switch (clock) {
            case Clock::Device:
                while (static_cast<double>(devicePulled) < gameTime * kRate * 1.003) {
                    hear(kBlock, [&](float* out) { mixer.Pull(out, kBlock, kChannels, kRate); });
                    devicePulled += kBlock;
                }
                break;
            case Clock::Recording: {
                const int n = frameSamples.Take(frameDt);
                hear(n, [&](float* out) { mixer.Pull(out, n, kChannels, kRate); });
                break;
            }
            case Clock::FrameClock: {
                // Nothing pulls: render what the next frame will advance the voice by, from the
                // position the mix model reports now. Only if every frame moves the voice by exactly
                // the samples it counts do the pieces join up.
                const double next = kFrameMs[(i + 1) % std::size(kFrameMs)] / 1000.0;
                const int n = frameSamples.Take(i == 0 ? frameDt + next : next);
                if (i == 0) {
                    // The voice started before the first frame, which moved it on by that frame.
                    std::vector<AudioVoice> from = audio.voices();
                    from[0].position = 0.0;
                    hear(n, [&](float* out) { AudioMixer::Render(from, out, n, kChannels, kRate); });
                } else {
                    hear(n,
                         [&](float* out) { AudioMixer::Render(audio.voices(), out, n, kChannels, kRate); });
                }
                break;
            }
        }
        p.positions.push_back(source.time());
    }
    return p;
}

TEST(AudioContinuity, ALoopingClipIsHeardUnbrokenAcrossUnevenFramesUnderEveryClock) {
    struct Case {
        const char* name;
        std::shared_ptr<const AudioClip> clip;
        float pitch;
        // The clip's own sound at output frame i (null: compare with the clip's samples).
        std::function<double(int)> ideal;
        double tolerance;
    };
    const Case cases[] = {
        {"sine at the output rate", LoopingSine(kRate, 4800, 48), 1.f, nullptr, 0.0},
        {"saw at the output rate", Saw(kRate, 3000), 1.f, nullptr, 0.0},
        // 250 Hz (50 periods in 0.2 s) resampled from 22.05 kHz: within linear
        // interpolation's error of the sine itself, while a slip of one output sample would
        // be off by up to 0.03.
        {"sine resampled", LoopingSine(22050, 4410, 50), 1.f,
         [](int i) { return std::sin(kTwoPi * 250.0 * i / kRate); }, 2e-3},
        {"sine resampled at pitch 0.75", LoopingSine(22050, 4410, 50), 0.75f,
         [](int i) { return std::sin(kTwoPi * 250.0 * 0.75 * i / kRate); }, 2e-3},
    };
    const std::pair<Clock, const char*> clocks[] = {
        {Clock::Device, "device"}, {Clock::Recording, "recording"}, {Clock::FrameClock, "no device"}};
    for (const Case& c : cases)
        for (const auto& [clock, clockName] : clocks) {
            SCOPED_TRACE(std::string(c.name) + ", " + clockName);
            const Played p = Play(c.clip, c.pitch, clock, 120);
            ASSERT_GT(p.left.size(), static_cast<size_t>(2 * c.clip->frameCount()));  // it looped

            const float largest = kGain * LargestStep(*c.clip);
            for (size_t i = 1; i < p.left.size(); ++i)
                ASSERT_LE(std::fabs(p.left[i] - p.left[i - 1]), largest + 1e-6f) << "jump at " << i;

            const std::vector<float>& s = c.clip->samples();
            for (size_t i = 0; i < p.left.size(); ++i) {
                if (c.ideal)
                    ASSERT_NEAR(p.left[i], kGain * c.ideal(static_cast<int>(i)), kGain * c.tolerance) << i;
                else
                    ASSERT_FLOAT_EQ(p.left[i], kGain * s[i % s.size()]) << i;
            }
        }
}

// Without a device the positions are whole samples of the frames' total time, the same on
// every run: after frames adding up to T seconds a voice is round(T * 48000) samples in.
TEST(AudioContinuity, WithoutADeviceEachFrameMovesVoicesByItsTimeInWholeSamples) {
    const auto clip = LoopingSine(kRate, 4800, 48);
    const Played a = Play(clip, 1.f, Clock::FrameClock, 40);
    const Played b = Play(clip, 1.f, Clock::FrameClock, 40);
    EXPECT_EQ(a.positions, b.positions);
    double total = 0.0;
    for (size_t i = 0; i < a.positions.size(); ++i) {
        total += static_cast<float>(kFrameMs[i % std::size(kFrameMs)] / 1000.0);
        const double samples = static_cast<double>(std::llround(total * kRate) % 4800);
        ASSERT_DOUBLE_EQ(a.positions[i] * kRate, samples) << i;
    }
}

// A real second thread pulls while the game thread steps, hands over and reads back: the
// sound is still the clip, unbroken.
TEST(AudioContinuity, ADeviceThreadPullingWhileTheGameStepsHearsTheClipUnbroken) {
    HeadlessWorld w;
    const std::shared_ptr<AudioMixer> mixer = AudioSystem::current()->mixer();
    mixer->SetExternalClock(true);
    const auto clip = LoopingSine(kRate, 4800, 48);
    AudioSource& source = w.Create("speaker").AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.Play();
    w.engine().Step(0.016f);  // hands the voice over

    constexpr int kBlock = 256, kMaxBlocks = 2000;
    std::vector<float> heard(static_cast<size_t>(kBlock) * kMaxBlocks * kChannels);
    std::atomic<bool> gameDone{false};
    std::atomic<int> blocks{0};
    std::thread device([&] {
        for (int b = 0; b < kMaxBlocks && !gameDone; b = ++blocks)
            mixer->Pull(heard.data() + static_cast<size_t>(b) * kBlock * kChannels, kBlock, kChannels, kRate);
    });
    // The game steps on at least until the device has pulled a good stretch, however the
    // two threads happen to be scheduled.
    constexpr int kEnoughBlocks = 200;
    for (int frame = 0; frame < 300 || (blocks < kEnoughBlocks && frame < 100000); ++frame) {
        w.engine().Step(static_cast<float>(kFrameMs[frame % std::size(kFrameMs)] / 1000.0));
        ASSERT_TRUE(source.isPlaying());
        ASSERT_GE(source.time(), 0.0);
        ASSERT_LT(source.time(), 0.1);
    }
    gameDone = true;
    device.join();
    ASSERT_GE(blocks.load(), kEnoughBlocks);
    const std::vector<float>& s = clip->samples();
    for (size_t i = 0; i < static_cast<size_t>(blocks.load()) * kBlock; ++i)
        ASSERT_FLOAT_EQ(heard[i * kChannels], s[i % s.size()]) << i;
}

}  // namespace
}  // namespace sv
