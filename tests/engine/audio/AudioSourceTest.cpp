#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

// 1000 frames per second and 1/8 s per frame: 125 clip frames per engine frame.
constexpr float kDt = 0.125f;

std::shared_ptr<const AudioClip> Tone(double seconds, float level = 0.5f) {
    return std::make_shared<AudioClip>("tone.wav", 1000, 1,
                                       std::vector<float>(static_cast<size_t>(seconds * 1000), level));
}

struct AudioWorld {
    HeadlessWorld w{kDt};
    AudioSystem& mix = *w.engine().module<AudioSystem>();
    SceneObject& object = w.Create("speaker");
    AudioSource& source = object.AddComponent<AudioSource>();

    std::vector<const AudioVoice*> voices() const { return mix.VoicesOf(source); }
};

TEST(AudioSource, PlayPauseResumeAndStopMoveTheMainVoice) {
    AudioWorld a;
    a.source.clip = Tone(1.0);
    a.source.Play();
    ASSERT_EQ(a.voices().size(), 1u);
    EXPECT_TRUE(a.source.isPlaying());
    EXPECT_EQ(a.source.time(), 0.0);
    a.w.Step(2);
    EXPECT_DOUBLE_EQ(a.source.time(), 0.25);

    a.source.Pause();
    EXPECT_FALSE(a.source.isPlaying());
    EXPECT_TRUE(a.voices()[0]->paused);
    EXPECT_EQ(a.voices()[0]->gain, 0.f);
    a.w.Step(4);
    EXPECT_DOUBLE_EQ(a.source.time(), 0.25);
    a.source.Resume();
    a.w.Step(2);
    EXPECT_TRUE(a.source.isPlaying());
    EXPECT_DOUBLE_EQ(a.source.time(), 0.5);

    a.source.Play();  // restarts
    EXPECT_EQ(a.source.time(), 0.0);
    ASSERT_EQ(a.voices().size(), 1u);
    a.source.Stop();
    EXPECT_FALSE(a.source.isPlaying());
    EXPECT_TRUE(a.voices().empty());
    EXPECT_EQ(a.source.time(), 0.0);
}

TEST(AudioSource, OneShotsOverlapAndEndOnTheirOwnLikeANonLoopingClip) {
    AudioWorld a;
    a.source.clip = Tone(0.3);
    a.source.loop = true;
    a.source.volume = 0.8f;
    a.source.Play();
    const auto bang = Tone(0.25);
    a.source.PlayOneShot(bang, 0.5f);
    a.w.Step(1);
    a.source.PlayOneShot(bang);
    ASSERT_EQ(a.voices().size(), 3u);
    EXPECT_TRUE(a.voices()[1]->oneShot);
    EXPECT_FLOAT_EQ(a.voices()[1]->gain, 0.4f);
    EXPECT_FLOAT_EQ(a.voices()[2]->gain, 0.8f);
    EXPECT_DOUBLE_EQ(a.voices()[1]->position, 125.0);
    EXPECT_DOUBLE_EQ(a.voices()[2]->position, 0.0);
    a.w.Step(1);  // the first one-shot reaches its end
    EXPECT_EQ(a.voices().size(), 2u);
    a.w.Step(1);  // the second too; the looping main voice wraps at 0.3 s
    ASSERT_EQ(a.voices().size(), 1u);
    EXPECT_NEAR(a.source.time(), 0.075, 1e-9);
    EXPECT_TRUE(a.source.isPlaying());

    a.source.PlayOneShot(bang);
    a.source.Stop();  // ends the one-shots with the main voice
    EXPECT_TRUE(a.voices().empty());

    a.source.loop = false;
    a.source.Play();
    a.w.Step(2);
    EXPECT_TRUE(a.source.isPlaying());
    a.w.Step(1);  // 0.375 s > 0.3 s
    EXPECT_FALSE(a.source.isPlaying());
    EXPECT_TRUE(a.voices().empty());
}

TEST(AudioSource, MuteVolumeListenerAndGlobalPauseShapeTheMix) {
    AudioWorld a;
    a.source.clip = Tone(10.0, 0.5f);
    a.source.volume = 0.5f;
    a.source.Play();
    a.w.Step(1);
    EXPECT_FLOAT_EQ(a.voices()[0]->gain, 0.5f);

    a.source.mute = true;
    a.w.Step(1);
    EXPECT_EQ(a.voices()[0]->gain, 0.f);
    EXPECT_DOUBLE_EQ(a.source.time(), 0.25);  // muted sound goes on
    std::vector<float> out(16, 1.f);
    AudioMixer::Render(a.mix.voices(), out.data(), 8, 2, 1000);
    EXPECT_EQ(out, std::vector<float>(16, 0.f));

    a.source.mute = false;
    AudioListener::SetVolume(0.5f);
    a.w.Step(1);
    EXPECT_FLOAT_EQ(a.voices()[0]->gain, 0.25f);
    AudioMixer::Render(a.mix.voices(), out.data(), 8, 2, 1000);
    EXPECT_EQ(out, std::vector<float>(16, 0.125f));  // clip level 0.5 at gain 0.25

    AudioListener::SetPaused(true);
    a.w.Step(3);
    EXPECT_DOUBLE_EQ(a.source.time(), 0.375);
    EXPECT_TRUE(a.voices()[0]->paused);
    EXPECT_TRUE(a.source.isPlaying());  // the source itself is not paused
    AudioListener::SetPaused(false);

    // Sounds run in real time: a time scale of 0 does not hold them.
    Time::SetTimeScale(0.f);
    a.w.Step(1);
    EXPECT_DOUBLE_EQ(a.source.time(), 0.5);
}

TEST(AudioSource, PlayOnStartDisablingAndClipChanges) {
    HeadlessWorld w(kDt);
    AudioSystem& mix = *w.engine().module<AudioSystem>();
    w.engine().BeginBatch();  // as a scene loads: fields are set before the source is enabled
    SceneObject& radio = w.Create("radio");
    auto& music = radio.AddComponent<AudioSource>();
    music.clip = Tone(5.0);
    auto& quiet = radio.AddComponent<AudioSource>();
    quiet.clip = Tone(5.0);
    quiet.playOnStart = false;
    w.engine().EndBatch();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(quiet.isPlaying());

    w.Step(2);
    music.SetEnabled(false);
    EXPECT_FALSE(music.isPlaying());
    music.SetEnabled(true);  // plays again from the start
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.time(), 0.0);

    radio.SetActive(false);
    EXPECT_TRUE(mix.voices().empty());
    music.Play();
    music.PlayOneShot(Tone(1.0));
    EXPECT_TRUE(mix.voices().empty());  // nothing plays from an inactive object
    radio.SetActive(true);

    music.clip = Tone(1.0);  // another clip ends the main voice
    w.Step(1);
    EXPECT_FALSE(music.isPlaying());

    music.Play();
    w.engine().Destroy(&radio);
    w.Step(1);
    EXPECT_TRUE(mix.voices().empty());
}

// When a device clocks the mixer, the game reads what it pulled: frames alone move nothing,
// SetTime and Pause reach the device at the hand-over, and a voice ends when the device has
// played it to its end.
TEST(AudioSource, UnderADeviceClockTimeFollowsWhatTheDevicePulled) {
    AudioWorld a;
    AudioMixer& mixer = *a.mix.mixer();
    mixer.SetExternalClock(true);
    std::vector<float> block(1000);
    auto pull = [&](int frames) { mixer.Pull(block.data(), frames, 1, 1000); };
    a.source.clip = Tone(1.0);
    a.source.Play();
    a.w.Step(3);
    EXPECT_EQ(a.source.time(), 0.0);
    pull(250);
    EXPECT_EQ(a.source.time(), 0.0);  // read at the start of a frame
    a.w.Step(1);
    EXPECT_DOUBLE_EQ(a.source.time(), 0.25);
    EXPECT_FLOAT_EQ(block[0], 0.5f);  // heard from the hand-over on

    a.source.SetTime(0.5);
    EXPECT_DOUBLE_EQ(a.source.time(), 0.5);
    a.w.Step(1);
    pull(100);
    a.w.Step(1);
    EXPECT_DOUBLE_EQ(a.source.time(), 0.6);

    a.source.Pause();
    a.w.Step(1);
    pull(200);
    a.w.Step(1);
    EXPECT_DOUBLE_EQ(a.source.time(), 0.6);
    EXPECT_EQ(block[0], 0.f);
    a.source.Resume();
    a.w.Step(1);
    pull(399);
    a.w.Step(1);
    EXPECT_TRUE(a.source.isPlaying());
    pull(1);
    a.w.Step(1);
    EXPECT_FALSE(a.source.isPlaying());
    EXPECT_TRUE(a.voices().empty());
}

}  // namespace
}  // namespace sv
