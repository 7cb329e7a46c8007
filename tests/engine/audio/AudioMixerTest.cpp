#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SampleClock.h"

namespace sv {
namespace {

constexpr double kTwoPi = 6.283185307179586;

std::shared_ptr<const AudioClip> Sine(double hz, int rate, double seconds) {
    std::vector<float> s(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(std::sin(kTwoPi * hz * double(i) / rate));
    return std::make_shared<AudioClip>("sine.wav", rate, 1, std::move(s));
}

std::shared_ptr<const AudioClip> Constant(float level, size_t frames, int channels = 1) {
    return std::make_shared<AudioClip>("dc.wav", 1000, channels,
                                       std::vector<float>(frames * channels, level));
}

AudioVoice Voice(std::shared_ptr<const AudioClip> clip, float gain, float pitch = 1.f,
                 double position = 0.0) {
    AudioVoice v;
    v.clip = std::move(clip);
    v.gain = gain;
    v.pitch = pitch;
    v.position = position;
    return v;
}

std::vector<float> Render(const std::vector<AudioVoice>& voices, int frames, int channels, int rate) {
    std::vector<float> out(static_cast<size_t>(frames * channels), 7.f);  // overwritten, not added to
    AudioMixer::Render(voices, out.data(), frames, channels, rate);
    return out;
}

std::vector<float> Pull(AudioMixer& mixer, int frames, int channels, int rate) {
    std::vector<float> out(static_cast<size_t>(frames * channels), 7.f);
    mixer.Pull(out.data(), frames, channels, rate);
    return out;
}

TEST(AudioMixer, ConstantClipsSumAtTheirGainsAndClamp) {
    struct Case {
        std::vector<AudioVoice> voices;
        float expected;
    };
    AudioVoice paused = Voice(Constant(0.5f, 100), 1.f);
    paused.paused = true;
    const Case cases[] = {
        {{Voice(Constant(0.5f, 100), 0.5f)}, 0.25f},
        {{Voice(Constant(0.5f, 100), 0.5f), Voice(Constant(-0.2f, 100), 1.f)}, 0.05f},
        {{Voice(Constant(0.8f, 100), 1.f), Voice(Constant(0.8f, 100), 1.f)}, 1.f},
        {{Voice(Constant(-0.9f, 100, 2), 1.f), Voice(Constant(-0.9f, 100), 1.f)}, -1.f},
        {{paused, Voice(Constant(0.5f, 100), 0.f)}, 0.f},
    };
    for (const Case& c : cases)
        for (float s : Render(c.voices, 50, 2, 1000)) ASSERT_FLOAT_EQ(s, c.expected);
}

TEST(AudioMixer, SinePitchAndResamplingFollowTheClipRate) {
    // Pitch 2 at the clip's own rate takes every other sample: twice the frequency.
    const auto sine441 = Sine(441, 44100, 0.1);
    std::vector<float> out = Render({Voice(sine441, 0.5f, 2.f)}, 1000, 2, 44100);
    for (int i = 0; i < 1000; ++i) {
        const float want = 0.5f * static_cast<float>(std::sin(kTwoPi * 882 * i / 44100));
        ASSERT_NEAR(out[2 * i], want, 1e-5) << i;
        ASSERT_EQ(out[2 * i + 1], out[2 * i]);  // a mono clip feeds both channels
    }
    // A clip at half the output rate is interpolated between its samples.
    out = Render({Voice(Sine(441, 22050, 0.1), 1.f)}, 2000, 1, 44100);
    for (int i = 0; i < 2000; ++i) ASSERT_NEAR(out[i], std::sin(kTwoPi * 441 * i / 44100), 3e-3) << i;
    // Pitch 0.5 plays at half speed: a 441 Hz clip sounds at 220.5 Hz, starting from the
    // voice's position (441 frames = 10 ms in).
    out = Render({Voice(sine441, 1.f, 0.5f, 441.0)}, 2000, 1, 44100);
    for (int i = 0; i < 2000; ++i)
        ASSERT_NEAR(out[i], std::sin(kTwoPi * 441 * (441 + 0.5 * i) / 44100), 1e-3) << i;
}

TEST(AudioMixer, VoicesEndOrWrapAndRenderInPieces) {
    // A ramp makes every frame's position visible: value = frame / 10.
    std::vector<float> ramp(10);
    for (int i = 0; i < 10; ++i) ramp[i] = static_cast<float>(i) / 10.f;
    const auto clip = std::make_shared<AudioClip>("ramp.wav", 1000, 1, ramp);
    std::vector<float> out = Render({Voice(clip, 1.f, 1.f, 6.0)}, 8, 1, 1000);
    EXPECT_EQ(out, (std::vector<float>{0.6f, 0.7f, 0.8f, 0.9f, 0, 0, 0, 0}));  // ends after its last frame
    AudioVoice looping = Voice(clip, 1.f, 1.f, 8.0);
    looping.loop = true;
    out = Render({looping}, 5, 1, 1000);
    EXPECT_EQ(out, (std::vector<float>{0.8f, 0.9f, 0.f, 0.1f, 0.2f}));

    // Pulled in pieces, the mixer's voices go on from where the last piece ended: the
    // pieces join up to what one render of the whole gives.
    AudioVoice v = Voice(Sine(300, 22050, 0.2), 0.7f, 1.5f, 100.0);
    v.id = 1;
    v.loop = true;
    const std::vector<float> whole = Render({v}, 3000, 2, 48000);
    AudioMixer mixer;
    mixer.HandOver({v}, {});
    const std::vector<float> first = Pull(mixer, 1000, 2, 48000);
    const std::vector<float> rest = Pull(mixer, 2000, 2, 48000);
    for (size_t i = 0; i < first.size(); ++i) ASSERT_FLOAT_EQ(first[i], whole[i]);
    for (size_t i = 0; i < rest.size(); ++i) ASSERT_NEAR(rest[i], whole[first.size() + i], 1e-4) << i;
}

// The hand-over matches voices by id: the mixer keeps its own position for a voice it has,
// takes a seek or a new voice's position, and drops what is not listed; pulling and skipping
// the same frames land on the same positions, and a non-looping voice stops at its end.
TEST(AudioMixer, HandOverKeepsPositionsTakesSeeksAndDropsUnlistedVoices) {
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 100.f;
    const auto clip = std::make_shared<AudioClip>("ramp.wav", 1000, 1, ramp);
    auto voice = [&](uint64_t id, double position, bool loop = false) {
        AudioVoice v = Voice(clip, 0.25f, 1.f, position);
        v.id = id;
        v.loop = loop;
        return v;
    };
    AudioMixer pulled, skipped;
    std::vector<AudioVoice> game = {voice(1, 0.0), voice(2, 50.0, true), voice(3, 90.0)};
    for (AudioMixer* m : {&pulled, &skipped}) m->HandOver(game, {});
    std::vector<float> out = Pull(pulled, 5, 1, 1000);
    EXPECT_FLOAT_EQ(out[0], 0.25f * (0.f + 0.5f + 0.9f));
    skipped.Skip(5, 1000);

    // The game's stale positions do not move the mixer's voices back; a seek does.
    game[0].position = 40.0;
    game[1].position = 0.0;
    game.push_back(voice(4, 10.0));
    for (AudioMixer* m : {&pulled, &skipped}) m->HandOver(game, {{1, 40.0}});
    pulled.Pull(out.data(), 1, 1, 1000);
    EXPECT_FLOAT_EQ(out[0], 0.25f * (0.4f + 0.55f + 0.95f + 0.1f));
    skipped.Skip(1, 1000);

    // Voice 3 plays to its end at 100 and holds there; the looping voice 2 wraps.
    out = Pull(pulled, 50, 1, 1000);
    EXPECT_FLOAT_EQ(out.back(), 0.25f * (0.9f + 0.05f + 0.6f));
    skipped.Skip(50, 1000);
    for (AudioMixer* m : {&pulled, &skipped}) {
        std::vector<AudioVoice> read = game;
        m->ReadBack(read);
        EXPECT_EQ(read[0].position, 91.0);
        EXPECT_EQ(read[1].position, 6.0);
        EXPECT_EQ(read[2].position, 100.0);
        EXPECT_EQ(read[3].position, 61.0);
    }

    // Paused and pitch-0 voices hold; muted ones advance silently.
    game = {voice(1, 0.0), voice(4, 0.0), voice(5, 20.0)};
    game[0].paused = true;
    game[1].gain = 0.f;
    game[2].pitch = 0.f;
    pulled.HandOver(game, {});
    out = Pull(pulled, 4, 1, 1000);
    EXPECT_EQ(out, std::vector<float>(4, 0.f));
    pulled.ReadBack(game);
    EXPECT_EQ(game[0].position, 91.0);
    EXPECT_EQ(game[1].position, 65.0);
    EXPECT_EQ(game[2].position, 20.0);
    pulled.HandOver({}, {});
    EXPECT_EQ(pulled.voiceCount(), 0u);
}

TEST(SampleClock, SpansAddUpToTheRoundedTotalWithTheFractionCarried) {
    struct Case {
        int rate;
        std::vector<double> spans;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {48000, {1.0 / 60, 1.0 / 60, 1.0 / 60}, {800, 800, 800}},
        {1000, {0.0004, 0.0004, 0.0004, 0.0004, 0.0004}, {0, 1, 0, 1, 0}},  // 0.4, 0.8, 1.2, 1.6, 2.0
        {44100, {0.014, 0.017, 0.016, 0.033}, {617, 750, 706, 1455}},
        {10, {0.25, 0.0, 0.25}, {3, 0, 2}},
    };
    for (const Case& c : cases) {
        SampleClock clock(c.rate);
        std::vector<int> got;
        for (double s : c.spans) got.push_back(clock.Take(s));
        EXPECT_EQ(got, c.frames) << c.rate;
    }
    // Over an hour of 60 Hz frames the count is still the exact total.
    SampleClock clock(48000);
    for (int i = 0; i < 60 * 3600; ++i) clock.Take(1.0 / 60);
    EXPECT_EQ(clock.framesTaken(), int64_t{48000} * 3600);
}

}  // namespace
}  // namespace sv
