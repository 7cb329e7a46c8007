/*
 * Runs tweens in a headless world and checks transforms and callbacks after a fixed number of
 * frames. One Step is 1/60 s, so the step counts translate directly into tween time: 6 steps are
 * 0.1 s. Starting a tween only registers it with the world's tween system; values move, and
 * completions run, as the world steps. End values are compared exactly, since a finished tween
 * must land on its target and not merely near it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/tween/TweenSystem.h"

namespace sv {
namespace {

TEST(Tweens, ReachExactEndValuesAtTheirDuration) {
    HeadlessWorld w;
    SceneObject& cup = w.Create("cup");
    cup.transform().SetLocalPosition({0.1f, 0.3f, 0});
    SceneObject& ball = w.Create("ball");
    ball.transform().SetLocalRotation(350);
    SceneObject& box = w.Create("box");
    int done = 0;
    TweenSystem::Move(&cup, {1.7f, -2.35f, 0}, 0.25f).OnComplete([&] { ++done; });
    TweenSystem::Rotate(&ball, 10, 0.5f);  // the short way: through 360, not back through 180
    TweenSystem::Scale(&box, 0.4f, 0.5f).SetEase(Ease::Linear);
    w.Step(7);  // 0.1167 s
    // Seen from the target, the start of 350 degrees is -10, and the short way stays between -10
    // and 10. Turning back through 180 would leave that range.
    EXPECT_GT(ball.transform().rotation(), 350.f - 360.f);
    EXPECT_LT(ball.transform().rotation(), 10.f);
    // Out-quad by default: past the linear half-way point by now for the cup.
    const float cupT = (cup.transform().position().x - 0.1f) / 1.6f;
    // 7 of the cup's 15 frames have passed, so linear easing would give 0.467; out-quad gives 1 -
    // (8/15)^2, about 0.716.
    EXPECT_GT(cupT, 7.f / 15.f);
    // Linear over 30 frames: 1 - 0.6 x 7/30 = 0.86.
    EXPECT_NEAR(box.transform().localScale().x, 1.f - 0.6f * (7.f / 30.f), 1e-4);
    w.Step(8);  // 0.25 s
    EXPECT_EQ(cup.transform().position(), (Vec3{1.7f, -2.35f, 0}));
    EXPECT_EQ(done, 1);
    w.Step(15);  // 0.5 s
    EXPECT_EQ(ball.transform().rotation(), 10.f);
    EXPECT_EQ(box.transform().localScale(), (Vec3{0.4f, 0.4f, 0.4f}));
    // Finished tweens must leave the system, or it would keep every one ever started.
    EXPECT_EQ(w.runtime().tweens().Count(), 0);
}

TEST(Tweens, CompletionsRunInStartOrderAfterTheFrameIsApplied) {
    HeadlessWorld w;
    SceneObject& a = w.Create("a");
    SceneObject& b = w.Create("b");
    std::vector<std::string> order;
    // Because completions wait until all tweens of the frame are applied, this callback may read b
    // and start a new tween.
    TweenSystem::LocalMoveX(&a, 5, 0.1f).OnComplete([&] {
        order.push_back("a");
        EXPECT_EQ(b.transform().localPosition().y, 2.f);  // b's last step already applied
        TweenSystem::LocalMoveY(&a, 1, 0.1f).OnComplete([&] { order.push_back("a2"); });
    });
    TweenSystem::LocalMoveY(&b, 2, 0.1f).OnComplete([&] { order.push_back("b"); });
    w.Step(6);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.transform().localPosition(), (Vec3{5, 0, 0}));  // chained tween starts next frame
    w.Step(6);
    EXPECT_EQ(order.back(), "a2");
    EXPECT_EQ(a.transform().localPosition(), (Vec3{5, 1, 0}));
}

TEST(Tweens, PauseByTransformDestroyedTargetAndTimeScale) {
    HeadlessWorld w;
    SceneObject& a = w.Create("a");
    SceneObject& b = w.Create("b");
    bool aDone = false, bDone = false;
    // Two tweens run on `a` and one on `b`, so a pause by target has to catch both of the former,
    // and destroying `b` must remove only the latter.
    TweenSystem::LocalMove(&a, {1, 1, 0}, 0.2f).OnComplete([&] { aDone = true; });
    TweenSystem::RotateBy(&a, 360, 0.2f);
    TweenSystem::LocalMove(&b, {1, 1, 0}, 0.2f).OnComplete([&] { bDone = true; });
    w.Step(3);
    const Vec3 pausedAt = a.transform().localPosition();
    TweenSystem::Pause(&a);
    w.engine().Destroy(&b);
    w.Step(30);
    EXPECT_EQ(a.transform().localPosition(), pausedAt);
    EXPECT_FALSE(aDone);
    EXPECT_FALSE(bDone);  // dropped silently with its target
    EXPECT_EQ(TweenSystem::CountFor(&a), 2);
    EXPECT_EQ(w.runtime().tweens().Count(), 2);

    TweenSystem::Play(&a);
    // The time scale is global and has to be set back to 1, or later tests would stand still.
    Time::SetTimeScale(0.f);
    w.Step(30);
    EXPECT_EQ(a.transform().localPosition(), pausedAt);  // frozen with game time
    Time::SetTimeScale(1.f);
    // 3 of the 12 frames were played before the pause, so 9 remain; 12 steps leave some to spare.
    w.Step(12);
    EXPECT_TRUE(aDone);
    EXPECT_EQ(a.transform().rotation(), 360.f);  // a full added turn

    EXPECT_FALSE(TweenSystem::Move(nullptr, {1, 1, 0}, 1).IsActive());  // a null target starts nothing
}

TEST(Tweens, KillDelayAndZeroDuration) {
    HeadlessWorld w;
    SceneObject& a = w.Create("a");
    int done = 0;
    TweenRef t = TweenSystem::LocalMoveX(&a, 4, 1).OnComplete([&] { ++done; });
    // Killing with complete set jumps to the end value and runs the callback at once, without a
    // step.
    t.Kill(/*complete=*/true);
    EXPECT_EQ(a.transform().localPosition().x, 4.f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());

    TweenSystem::LocalMoveX(&a, 0, 0.1f).SetDelay(0.1f).OnComplete([&] { ++done; });
    // 5 steps are 0.083 s, still inside the 0.1 s delay. The 7 that follow make 0.2 s, delay and
    // duration together.
    w.Step(5);
    EXPECT_EQ(a.transform().localPosition().x, 4.f);  // still waiting out its delay
    w.Step(7);
    EXPECT_EQ(a.transform().localPosition().x, 0.f);
    EXPECT_EQ(done, 2);

    TweenSystem::LocalMoveX(&a, 9, 0).OnComplete([&] { ++done; });
    TweenSystem::LocalMoveY(&a, 9, 1);
    // Kills both tweens before any step. Even the one of zero duration has not completed by then,
    // so `done` stays at 2.
    TweenSystem::Kill(&a);
    w.Step();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(a.transform().localPosition().y, 0.f);
}

}  // namespace
}  // namespace sv
