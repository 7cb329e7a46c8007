/*
 * Plays clips on scene objects in a headless world and checks the pose, the fired events and the
 * log after a known number of frames. Each test builds its objects first, adds an animator with a
 * controller, then steps the world and compares with values worked out from the key times. The
 * animator finds its targets and records the starting pose when it is created, so the order of
 * setup matters. Recorded calls are shared between tests and are cleared before the tests that
 * read them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/engine/anim/AnimTestKit.h"

namespace sv {
namespace {

using anim_test::Calls;
using anim_test::ClipFrom;
using anim_test::ControllerOf;
using nlohmann::json;
using Lamp = anim_test::AnimTestLamp;

// Frames of 1/8 s, exact in binary, so key and event times fall on frame ends.
constexpr float kDt = 0.125f;

// Gives a printable name for a null picture too, so the string comparisons below never receive a
// null pointer.
const char* SpriteName(const Lamp& l) {
    return l.picture ? l.picture->path().c_str() : "none";
}

TEST(Animator, ClipMovesObjectsSetsFieldsAndFiresEachEventOnceWhenReached) {
    HeadlessWorld w(kDt);
    Calls().clear();
    // The events are listed latest first, so the order in which they fire comes from their times
    // and not from the file.
    auto swing = ClipFrom(json::parse(R"({
        "length": 1,
        "curves": [
            {"property": "position.x", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]},
            {"path": "Arm", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]},
            {"path": "Flag", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.75, "value": false}]},
            {"component": "AnimTestLamp", "field": "tint",
             "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [0, 0, 0, 0]}]},
            {"component": "AnimTestLamp", "field": "picture",
             "keys": [{"time": 0, "value": "sprites/a.svg"}, {"time": 0.5, "value": "sprites/b.svg"}]},
            {"component": "AnimTestLamp", "field": "frame", "keys": [{"time": 0, "value": 1}, {"time": 0.25, "value": 7}]}
        ],
        "events": [
            {"time": 1, "function": "Count", "argument": 3},
            {"time": 0.5, "function": "Ding"},
            {"time": 0.25, "function": "Dim", "argument": 0.5}
        ]
    })"),
                          "anims/swing.anim.json");
    SceneObject& root = w.Create("crane");
    Lamp& lamp = root.AddComponent<Lamp>();
    // The children have to exist before the animator is added, because curve paths are looked up
    // at that point and a missing target is logged.
    SceneObject& arm = w.Create("Arm", &root);
    SceneObject& flag = w.Create("Flag", &root);
    Animator& animator = root.AddComponent<Animator>(ControllerOf({{"Swing", swing}}));
    EXPECT_EQ(animator.currentStateName(), "Swing");

    w.Step(1);  // 0.125 s
    // After 0.125 s of a 1 s move from 0 to 2, x is 2 * 0.125 = 0.25. The arm turns 90 degrees in
    // 0.5 s, so it stands at a quarter of that, 22.5. Alpha has gone from 1 to 0.875.
    EXPECT_FLOAT_EQ(root.transform().localPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(arm.transform().localRotation(), 22.5f);
    EXPECT_FLOAT_EQ(lamp.tint.a, 0.875f);
    EXPECT_STREQ(SpriteName(lamp), "sprites/a.svg");
    EXPECT_EQ(lamp.frame, 1);
    EXPECT_TRUE(Calls().empty());

    w.Step(1);  // 0.25 s: the event fires in the frame that reaches its time
    // Integers, like pictures and flags, hold one key's value until the next key is reached: 1 up
    // to 0.25 s, then 7 with nothing in between.
    EXPECT_EQ(lamp.frame, 7);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Dim 0.5"}));
    w.Step(2);  // 0.5 s
    EXPECT_FLOAT_EQ(arm.transform().localRotation(), 90.f);
    EXPECT_STREQ(SpriteName(lamp), "sprites/b.svg");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Dim 0.5", "Ding"}));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
    w.Step(2);  // 0.75 s
    EXPECT_FALSE(flag.activeSelf());
    w.Step(2);  // 1 s: the end, and the event on it
    EXPECT_FLOAT_EQ(root.transform().localPosition().x, 2.f);
    EXPECT_EQ(lamp.tint, Color::Clear());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Dim 0.5", "Ding", "Count 3"}));
    EXPECT_TRUE(animator.stateFinished());

    // A finished state holds its last pose and fires nothing more.
    root.transform().SetLocalPosition({5, 0, 0});
    // The move to x = 5 is overwritten because the finished state still writes its last pose while
    // the animator runs.
    w.Step(8);
    EXPECT_FLOAT_EQ(root.transform().localPosition().x, 2.f);
    EXPECT_EQ(Calls().size(), 3u);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.f);

    // Play restarts the state, even the one already playing, and its events fire again.
    animator.Play("Swing");
    // The pose matches the first frame of the first run, so Play went back to time 0. The flag is
    // on again because its curve starts with true, not because anything reset it.
    w.Step(1);
    EXPECT_FLOAT_EQ(root.transform().localPosition().x, 0.25f);
    EXPECT_STREQ(SpriteName(lamp), "sprites/a.svg");
    EXPECT_TRUE(flag.activeSelf());
    // Together with the step above this makes 8 frames, or 1 s, which reaches the event on the end
    // of the clip.
    w.Step(7);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"Dim 0.5", "Ding", "Count 3", "Dim 0.5", "Ding", "Count 3"}));
}

TEST(Animator, LoopingStateFiresEveryPassAndRebindRestoresTheCreationPose) {
    // Quarter-second frames against a 5/8 s loop: one frame crosses the wrap, a later one
    // lands exactly on it.
    HeadlessWorld w(0.25f);
    Calls().clear();
    // Rotation runs at 250 / 0.625 = 400 degrees a second, which gives the angles checked below.
    // One event sits on each end of the loop to show what a wrap fires and in which order.
    auto spin = ClipFrom(json::parse(R"({
        "length": 0.625, "loop": true,
        "curves": [
            {"property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.625, "value": 250}]},
            {"component": "AnimTestLamp", "field": "glow", "keys": [{"time": 0, "value": 0}, {"time": 0.625, "value": 1}]}
        ],
        "events": [{"time": 0, "function": "Tag", "argument": "start"}, {"time": 0.625, "function": "Ding"}]
    })"),
                         "anims/spin.anim.json");
    SceneObject& fan = w.Create("fan");
    // Angle and glow get values that differ from the curve's first keys before the animator is
    // added, so that Rebind can be seen to restore them and not the start of the clip.
    fan.transform().SetLocalRotation(10);
    Lamp& lamp = fan.AddComponent<Lamp>();
    lamp.glow = 0.3f;
    Animator& animator = fan.AddComponent<Animator>(ControllerOf({{"Idle", nullptr}, {"Spin", spin}}));
    EXPECT_EQ(animator.currentStateName(), "Idle");
    w.Step(2);  // the default state has no clip: nothing moves
    EXPECT_FLOAT_EQ(fan.transform().localRotation(), 10.f);

    using V = std::vector<std::string>;
    animator.Play("Spin");
    w.Step(1);  // [0, 0.25]
    EXPECT_EQ(Calls(), (V{"Tag start"}));
    // Curves write absolute values: 0.25 s gives 100, and the starting 10 degrees are not added.
    EXPECT_FLOAT_EQ(fan.transform().localRotation(), 100.f);
    w.Step(2);  // (0.25, 0.5], then (0.5, 0.625], wrap, [0, 0.125]
    EXPECT_EQ(Calls(), (V{"Tag start", "Ding", "Tag start"}));
    // At 0.75 s the loop is 0.125 s into its second pass, so the angle is 400 * 0.125 = 50. The
    // normalized time keeps counting passes: 0.75 / 0.625 = 1.2.
    EXPECT_FLOAT_EQ(fan.transform().localRotation(), 50.f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1.2f);
    w.Step(2);  // (0.125, 0.375], then (0.375, 0.625]: lands on the end
    EXPECT_EQ(Calls(), (V{"Tag start", "Ding", "Tag start", "Ding"}));  // next pass's start: next frame
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 2.f);
    w.Step(1);  // [0, 0.25]
    EXPECT_EQ(Calls(), (V{"Tag start", "Ding", "Tag start", "Ding", "Tag start"}));
    EXPECT_FLOAT_EQ(fan.transform().localRotation(), 100.f);
    EXPECT_FALSE(animator.stateFinished());

    // Rebind acts at once, with no frame in between, and also goes back to the default state. That
    // state has no clip, so the restored pose stays through the steps that follow.
    animator.Rebind();
    EXPECT_FLOAT_EQ(fan.transform().localRotation(), 10.f);
    EXPECT_FLOAT_EQ(lamp.glow, 0.3f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    w.Step(3);
    EXPECT_FLOAT_EQ(fan.transform().localRotation(), 10.f);
    EXPECT_EQ(Calls().size(), 5u);

    // Methods by name reach the animator like any component.
    EXPECT_EQ(fan.CallByName("Play", Value(std::string("Spin"))), 1);
    w.Step(1);
    EXPECT_FLOAT_EQ(fan.transform().localRotation(), 100.f);
    fan.CallByName("Rebind");
    EXPECT_FLOAT_EQ(fan.transform().localRotation(), 10.f);
}

TEST(Animator, TimeScaleZeroFreezesAndDisablingHoldsWhereItIs) {
    HeadlessWorld w(kDt);
    Calls().clear();
    auto slide = ClipFrom(json::parse(R"({
        "length": 1,
        "curves": [{"property": "position.y", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 8}]}],
        "events": [{"time": 0.5, "function": "Ding"}]
    })"),
                          "anims/slide.anim.json");
    SceneObject& door = w.Create("door");
    door.AddComponent<Lamp>();
    Animator& animator = door.AddComponent<Animator>(ControllerOf({{"Slide", slide}}));
    // Two frames are 0.25 s, and at 8 units a second that puts y at 2.
    w.Step(2);
    EXPECT_FLOAT_EQ(door.transform().localPosition().y, 2.f);

    // Frames still run but add no time. At normal speed 20 frames would be 2.5 s, well past the
    // event at 0.5 s and the end of the clip.
    Time::SetTimeScale(0.f);
    w.Step(20);
    EXPECT_FLOAT_EQ(door.transform().localPosition().y, 2.f);
    EXPECT_TRUE(Calls().empty());
    // The scale is set through a static call and not on this world, so it is put back before the
    // test goes on.
    Time::SetTimeScale(1.f);

    animator.SetEnabled(false);
    // A disabled animator drops out of the system's count.
    EXPECT_EQ(w.runtime().engine().module<AnimationSystem>()->animatorCount(), 0);
    w.Step(20);
    EXPECT_FLOAT_EQ(door.transform().localPosition().y, 2.f);
    animator.SetEnabled(true);  // goes on from where it was held
    // The state resumes at 0.25 s, so two more frames reach 0.5 s: y is 4 and the event fires for
    // the first time.
    w.Step(2);
    EXPECT_FLOAT_EQ(door.transform().localPosition().y, 4.f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Ding"}));
}

TEST(Animator, UnknownStatesAndMissingTargetsAreLoggedOnce) {
    HeadlessWorld w(kDt);
    auto open = ClipFrom(json::parse(R"({
        "length": 1,
        "curves": [
            {"path": "Panel/Knob", "property": "position.x", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
            {"component": "AnimTestLamp", "field": "glow", "keys": [{"time": 0, "value": 0}]},
            {"property": "scale.x", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 3}]}
        ]
    })"),
                         "anims/open.anim.json");
    // The cabinet has neither the child nor the lamp that two of the curves name. Both lines are
    // expected before the first step, so they come from creating the animator.
    SceneObject& cabinet = w.Create("cabinet");
    Animator& animator = cabinet.AddComponent<Animator>(ControllerOf({{"Open", open}}));
    EXPECT_TRUE(
        w.Logged("Animator on \"cabinet\": state \"Open\" animates \"Panel/Knob\", which is missing"));
    EXPECT_TRUE(
        w.Logged("Animator on \"cabinet\": state \"Open\" animates its own object (AnimTestLamp.glow), "
                 "which is missing"));
    w.Step(4);  // the curve that can be bound still plays; nothing more is logged per frame
    // Half of the clip has played: 1 + 2 * 0.5 = 2.
    EXPECT_FLOAT_EQ(cabinet.transform().localScale().x, 2.f);
    EXPECT_EQ(w.LogLines().size(), 2u);

    // An unknown name leaves both the state and its time alone. The next frame is the fifth, 0.625
    // s, so the scale goes on to 1 + 2 * 0.625 = 2.25 and does not restart.
    animator.Play("Close");
    EXPECT_TRUE(w.Logged("Animator on \"cabinet\": no state \"Close\""));
    EXPECT_EQ(animator.currentStateName(), "Open");
    w.Step(1);
    EXPECT_FLOAT_EQ(cabinet.transform().localScale().x, 2.25f);
}

// Plays a state on its object's animator from its own creation hook.
class PlaysOnCreation : public Component {
protected:
    // The animator is used without a null check, so it has to be on the object by the time this
    // hook runs.
    void AtCreation() override { object().GetComponent<Animator>()->Play("Open"); }
};

TEST(Animator, StatePlayedWhileTheSceneLoadsIsKept) {
    HeadlessWorld w(kDt);
    auto open = ClipFrom(json::parse(R"({
        "length": 1, "curves": [{"property": "position.x", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 4}]}]
    })"),
                         "anims/open.anim.json");
    // The batch holds back the creation hooks until both components are attached. Without it the
    // hook would run as soon as its component was added, before there was an animator to find.
    w.engine().BeginBatch();
    SceneObject& hatch = w.Create("hatch");
    hatch.AddComponent<PlaysOnCreation>();  // created before the animator it plays on
    Animator& animator = hatch.AddComponent<Animator>(ControllerOf({{"Closed", nullptr}, {"Open", open}}));
    w.engine().EndBatch();
    // "Closed" is the default, so this fails if the animator's own creation overwrites a state
    // that was chosen earlier in the batch.
    EXPECT_EQ(animator.currentStateName(), "Open");
    w.Step(2);
    // 0.25 s of a move from 0 to 4 in one second.
    EXPECT_FLOAT_EQ(hatch.transform().localPosition().x, 1.f);
    animator.Rebind();  // the pose was recorded before the state moved anything
    EXPECT_FLOAT_EQ(hatch.transform().localPosition().x, 0.f);
}

}  // namespace
}  // namespace sv
