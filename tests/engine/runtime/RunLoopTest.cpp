#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/RunLoop.h"
#include "engine/runtime/RunOptions.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/testing/TestBackend.h"
#include "tests/app/AppRunner.h"

namespace sv {
namespace {

RunBackend::Actions Visible(bool visible) {
    RunBackend::Actions a;
    a.visible = visible;
    return a;
}

// A hidden window neither steps, draws nor plays; shown again, it goes on where it was and
// its first frame is a normal one, however long it was hidden.
TEST(RunLoop, AHiddenRunRestsAndGoesOnWithoutAJumpInTime) {
    HeadlessWorld w;
    AudioSource& hum = w.Create("Hum").AddComponent<AudioSource>();
    hum.clip = std::make_shared<AudioClip>("audio/hum.wav", 48000, 1, std::vector<float>(48000, 0.1f));
    hum.loop = true;
    hum.Play();
    TestBackend backend;
    RunLoop::Settings settings;
    settings.realTime = true;
    RunLoop loop(w.engine(), backend, {}, settings);
    for (int i = 0; i < 10; ++i) {
        backend.AdvanceClock(1.0 / 60);
        ASSERT_EQ(loop.Frame(), RunLoop::Tick::Stepped);
    }
    const double timeBefore = w.engine().time().unscaledTime;
    EXPECT_EQ(backend.presents(), 10);

    backend.QueueActions(Visible(false));
    for (int i = 0; i < 5; ++i) {
        backend.AdvanceClock(20.0);
        EXPECT_EQ(loop.Frame(), RunLoop::Tick::Resting);
    }
    EXPECT_TRUE(loop.resting());
    EXPECT_TRUE(backend.audioPaused());
    EXPECT_EQ(backend.presents(), 10);
    EXPECT_EQ(backend.audioFrames(), 10);
    EXPECT_EQ(w.engine().time().frameCount, 10u);
    EXPECT_EQ(w.engine().time().unscaledTime, timeBefore);

    backend.QueueActions(Visible(true));
    EXPECT_EQ(loop.Frame(), RunLoop::Tick::Stepped);
    EXPECT_FALSE(backend.audioPaused());
    EXPECT_EQ(backend.presents(), 11);
    EXPECT_NEAR(w.engine().time().unscaledTime - timeBefore, 1.0 / 60, 1e-6);
    backend.AdvanceClock(0.02);
    EXPECT_EQ(loop.Frame(), RunLoop::Tick::Stepped);
    EXPECT_NEAR(w.engine().time().unscaledTime - timeBefore, 1.0 / 60 + 0.02, 1e-6);  // real time again
    EXPECT_EQ(w.engine().time().frameCount, 12u);
}

// A run that is not to rest (headless) takes no notice of its window.
TEST(RunLoop, ARunThatDoesNotRestIgnoresHiding) {
    HeadlessWorld w;
    TestBackend backend;
    RunLoop::Settings settings;
    settings.restWhenHidden = false;
    settings.frames = 3;
    RunLoop loop(w.engine(), backend, {}, settings);
    backend.QueueActions(Visible(false));
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(loop.framesStepped(), 3);
    EXPECT_FALSE(backend.audioPaused());
}

TEST(RunLoop, HowLongARunLastsFollowsTheCommandLine) {
    std::string error;
    const auto script = InputScript::Parse("0.5 key a\n2.25 key b\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    const struct {
        bool headless;
        long frames;
        double seconds;
        bool withScript;
        long wantFrames;
        double wantSeconds;
    } cases[] = {
        {true, -1, 0.75, false, 45, -1},  // seconds become the nearest whole number of frames
        {true, -1, 0.76, false, 46, -1},  {true, 10, 5.0, false, 10, -1},  // frames win
        {true, -1, -1, true, 195, -1},     // the script's last event and one second: ceil(3.25 * 60)
        {true, -1, -1, false, 600, -1},    // ten seconds
        {false, -1, 2.0, true, -1, 2.0},   // a window counts real seconds
        {false, 30, 2.0, false, 30, 2.0},  // and ends at whichever limit comes first
        {false, -1, -1, true, -1, -1},     // or runs until it is closed
    };
    for (const auto& c : cases) {
        RunOptions o;
        o.headless = c.headless;
        o.frames = c.frames;
        o.seconds = c.seconds;
        const RunLoop::Settings s = RunLoop::FromOptions(o, c.withScript ? &*script : nullptr);
        EXPECT_EQ(s.frames, c.wantFrames) << c.headless << " " << c.frames << " " << c.seconds;
        EXPECT_EQ(s.seconds, c.wantSeconds) << c.headless << " " << c.frames << " " << c.seconds;
        EXPECT_EQ(s.realTime, !c.headless);
        EXPECT_EQ(s.restWhenHidden, !c.headless);
    }
}

// The headless test world plays a script through the same loop: dumps are written at their
// moments, a screenshot is reported as unsupported and fails the run.
TEST(RunLoop, TheHeadlessWorldPlaysScriptsThroughTheLoop) {
    const std::string dir = ::testing::TempDir() + "/sv-runloop-test-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    HeadlessWorld w;
    w.Create("Lamp");
    std::string error;
    auto script = InputScript::Parse("0.5 dump " + dir + "/half.json\n1 screenshot " + dir + "/shot.png\n",
                                     "moments.txt", error);
    ASSERT_TRUE(script) << error;
    const HeadlessWorld::ScriptRun run = w.PlayScript(std::move(*script));
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0],
              "screenshot (input script line 2): cannot write " + dir +
                  "/shot.png: the headless test world has no picture (screenshots need the app)");
    EXPECT_EQ(w.engine().time().frameCount, 120u);  // to the last event and one second more
    const nlohmann::json half = testing::ReadJson(dir + "/half.json");
    EXPECT_EQ(half["frames"], 30);
    EXPECT_EQ(half["objects"][0]["name"], "Lamp");
    EXPECT_FALSE(std::filesystem::exists(dir + "/shot.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sv
