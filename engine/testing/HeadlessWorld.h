#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Vec2.h"
#include "engine/platform/FakePlatform.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"

namespace sv {

// The headless driver for tests: a full runtime stepped at a fixed dt (1/60 s unless said),
// with the log kept in memory (not echoed) and cleared at the start, the random source
// seeded, the program-wide state of every registered class reset (at the start and at the
// end), an in-memory settings store and a fake platform (Android, online) that records
// every call. The store and platform are the current ones while the world lives.
class HeadlessWorld {
public:
    explicit HeadlessWorld(float dt = 1.f / 60.f, uint64_t seed = 1);
    ~HeadlessWorld();

    Engine& engine() { return runtime_.engine(); }
    Runtime& runtime() { return runtime_; }
    SettingsStore& store() { return *store_; }
    FakePlatform& platform() { return platform_; }
    float dt() const { return dt_; }

    // A new object (root when `parent` is null).
    SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // Steps `frames` frames of dt.
    void Step(int frames = 1);
    // Steps as many frames as `seconds` of real time takes (rounded to the nearest frame,
    // at least one frame for any positive time).
    void Advance(double seconds);
    // What PlayScript ended with: the run loop's exit status (0, or 1 when an output could not
    // be written) and its messages.
    struct ScriptRun {
        int status = 0;
        std::vector<std::string> messages;
    };
    // Plays `script` through the run loop the app uses, at this world's dt, for `frames`
    // frames (-1: to the script's last event and one second more); its times count from now.
    // Dumps are written; screenshots are not supported here (no picture) and are reported.
    ScriptRun PlayScript(InputScript script, long frames = -1);
    // Lines written to the log since this world was made.
    const std::vector<std::string>& LogLines() const;
    bool Logged(std::string_view line) const;
    int LogCount(std::string_view line) const;

    // ---- touch input, as the frontend injects it: events land in the next frame's snapshot.
    // Screen points are pixels with the origin bottom-left; world points go through the main
    // camera (without one, nothing is injected and a log line says so). `finger` names the
    // finger across calls (the input system hands out its own ids: the first down is 0).
    void SetScreenSize(int width, int height);
    void PressFinger(int finger, Vec2 worldPoint);
    void PressFingerOnScreen(int finger, Vec2 screenPoint);
    void MoveFinger(int finger, Vec2 worldPoint);
    void MoveFingerOnScreen(int finger, Vec2 screenPoint);
    // Lifts the finger where it last was.
    void LiftFinger(int finger);
    // The system takes the finger away (its touch reports Canceled, never Ended).
    void CancelFinger(int finger);
    // Presses at `from`, steps a frame, then moves to `to` in `moves` equal steps with a frame
    // after each, lifts there and steps one more frame.
    void DragFinger(int finger, Vec2 fromWorld, Vec2 toWorld, int moves);
    // Presses finger 0 at the world point, steps a frame, lifts it and steps a frame.
    void Tap(Vec2 worldPoint);
    // The screen point (pixels) of a world point through the main camera.
    Vec2 ScreenPointOf(Vec2 worldPoint) const;

private:
    bool ToScreen(Vec2 world, Vec2& screen) const;

    std::unique_ptr<SettingsStore> store_;
    FakePlatform platform_;
    Runtime runtime_;
    float dt_;
    std::map<int, Vec2> fingerAt_;  // last screen point of each finger that is down
};

}  // namespace sv
