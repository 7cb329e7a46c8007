/*
 * Checks how sequences, delayed calls and physics steps follow game time and real time. One probe
 * component supplies coroutines that add words to a trace and a method that delayed calls reach by
 * name. The tests change the time scale between steps of known length, so the number of frames
 * tells which clock a wait has used.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

class Blinker : public Component {
public:
    std::vector<std::string> trace;
    int lightsOff = 0;

    Sequence GameThenReal() {
        trace.push_back("start");
        co_await Wait(0.5);
        trace.push_back("game");
        co_await WaitReal(0.5);
        trace.push_back("real");
        co_await NextFrame();
        trace.push_back("next");
    }
    Sequence RealOnly() {
        co_await WaitReal(0.25);
        trace.push_back("real-only");
    }
    // Has no end of its own, so it runs until it is stopped from outside. The wait in each pass is
    // what hands control back to the frame.
    Sequence Forever() {
        for (;;) {
            co_await NextFrame();
            trace.push_back("tick");
        }
    }
    // Stops itself while it is running: the body goes on to its next wait and is not resumed from
    // there, so "never" stays out of the trace.
    Sequence StopsItself() {
        trace.push_back("before");
        StopAllSequences();
        co_await NextFrame();
        trace.push_back("never");
    }
    void LightsOff() { ++lightsOff; }
    // Registers the method under the name that CallLater is given in the tests.
    static void Reflect(TypeBuilder& t) { t.Method("LightsOff", &Blinker::LightsOff); }
};
SV_REGISTER_COMPONENT(Blinker);

TEST(Sequences, GameWaitsStopAtTimeScaleZeroRealWaitsDoNot) {
    // With frames of 0.1 s, a wait of 0.5 s takes five steps of the clock it follows.
    HeadlessWorld w(0.1f);
    Blinker& b = w.Create("b").AddComponent<Blinker>();
    b.StartSequence(b.GameThenReal());
    b.StartSequence(b.RealOnly());
    EXPECT_EQ(b.trace, (std::vector<std::string>{"start"}));  // runs at once up to the first wait
    Time::SetTimeScale(0.f);
    w.Step(10);  // a real second passes, no game time
    EXPECT_EQ(b.trace, (std::vector<std::string>{"start", "real-only"}));
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    Time::SetTimeScale(1.f);
    // Four steps make 0.4 s of game time, still short of the 0.5 s wait. The frozen second before
    // them counted for nothing.
    w.Step(4);
    EXPECT_EQ(b.trace.back(), "real-only");
    w.Step(1);  // 0.5 s of game time
    EXPECT_EQ(b.trace.back(), "game");
    Time::SetTimeScale(0.f);  // real waits go on under a frozen game
    // Five frames give the 0.5 s of real time, although the time scale is zero.
    w.Step(5);
    EXPECT_EQ(b.trace.back(), "real");
    w.Step(1);
    EXPECT_EQ(b.trace.back(), "next");
    EXPECT_EQ(b.RunningSequenceCount(), 0);
}

TEST(Sequences, EndWithDeactivationDestructionOrStop) {
    HeadlessWorld w;
    SceneObject& o = w.Create("o");
    Blinker& b = o.AddComponent<Blinker>();
    b.StartSequence(b.Forever());
    w.Step(3);
    // Starting runs only up to the first wait, so each of the three steps adds one tick and the
    // start itself adds none.
    EXPECT_EQ(b.trace.size(), 3u);
    o.SetActive(false);
    EXPECT_EQ(b.RunningSequenceCount(), 0);
    o.SetActive(true);
    w.Step(3);
    EXPECT_EQ(b.trace.size(), 3u);  // not resumed by reactivation

    Log::Clear();
    o.SetActive(false);
    // An id of 0 means that no sequence was started.
    EXPECT_EQ(b.StartSequence(b.Forever()), 0u);  // inactive objects start none
    EXPECT_TRUE(Log::Contains("Timed sequence not started: object \"o\" is inactive"));
    o.SetActive(true);

    b.trace.clear();
    b.StartSequence(b.StopsItself());
    w.Step(2);
    EXPECT_EQ(b.trace, (std::vector<std::string>{"before"}));

    const SequenceId id = b.StartSequence(b.Forever());
    w.Step();
    b.StopSequence(id);
    w.Step(2);
    // The trace holds "before" and one "tick"; the two steps after the stop add nothing.
    EXPECT_EQ(b.trace.size(), 2u);

    b.StartSequence(b.Forever());
    w.engine().Destroy(&o);
    w.Step();
    // Counted at the engine, because the component went with its object.
    EXPECT_EQ(w.engine().sequences().Count(), 0);
}

TEST(DelayedCalls, RunOnceInGameTimeAndCanBeCancelled) {
    HeadlessWorld w(0.1f);
    SceneObject& o = w.Create("lamp");
    Blinker& b = o.AddComponent<Blinker>();
    b.CallLater("LightsOff", 0.3f);
    EXPECT_TRUE(b.IsCallLaterPending("LightsOff"));
    w.Step(2);
    EXPECT_EQ(b.lightsOff, 0);
    Time::SetTimeScale(0.f);
    w.Step(10);
    EXPECT_EQ(b.lightsOff, 0);  // frozen with game time
    Time::SetTimeScale(1.f);
    // The third step of game time completes the 0.3 s; the ten frozen frames between did not
    // count.
    w.Step(1);
    EXPECT_EQ(b.lightsOff, 1);
    w.Step(5);
    EXPECT_EQ(b.lightsOff, 1);
    EXPECT_FALSE(b.IsCallLaterPending("LightsOff"));

    b.CallLater("LightsOff", 0.2f);
    b.CallLater("LightsOff", 0.5f);
    // Drops both pending calls at once; the ten steps that follow pass both due times.
    b.CancelCallsLater();
    w.Step(10);
    EXPECT_EQ(b.lightsOff, 1);

    Log::Clear();
    // A name that is not registered ends in a log line naming the method, the type and the object.
    b.CallLater("Nope", 0.1f);
    w.Step(2);
    EXPECT_TRUE(Log::Contains("No method \"Nope\" on Blinker of object \"lamp\""));

    b.CallLater("LightsOff", 0.1f);
    w.engine().Destroy(&o);  // a destroyed target's calls are dropped
    w.Step(3);
    EXPECT_EQ(w.engine().delayedCalls().Count(), 0);
}

TEST(Time, FixedStepsFollowGameTime) {
    HeadlessWorld w(0.05f);
    w.Step(2);  // 0.1 s: five physics steps
    EXPECT_NEAR(w.engine().time().fixedTime, 0.1, 1e-6);
    Time::SetTimeScale(0.5f);
    // Four frames of 0.05 s at half speed make 4 * 0.05 * 0.5 = 0.1 s of game time, while real
    // time moves on by 0.2 s to 0.3 s.
    w.Step(4);  // another 0.1 s of game time
    EXPECT_NEAR(w.engine().time().fixedTime, 0.2, 1e-6);
    EXPECT_NEAR(Time::time(), 0.2, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.3, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.025f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
    EXPECT_EQ(Time::frameCount(), 6u);
}

}  // namespace
}  // namespace sv
