/*
 * Drives a whole engine run from test code, with no window and no real clock. The constructor puts
 * program-wide state in a known condition and installs its own store and platform as the current
 * ones; the destructor takes them out again. World-point finger calls go through the main camera
 * to the screen-point calls, which inject into the input system and remember the point in
 * fingerAt_. Injected events are acted on only when frames are stepped, so a press needs a Step
 * before its effect shows.
 */
#include "engine/testing/HeadlessWorld.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/runtime/RunLoop.h"
#include "engine/testing/TestBackend.h"

namespace sv {

// The members, the runtime among them, are already built when this body runs, so clearing the log
// here also drops lines written while they were constructed.
HeadlessWorld::HeadlessWorld(float dt, uint64_t seed) : store_(SettingsStore::InMemory()), dt_(dt) {
    Log::SetEcho(false);
    Log::Clear();
    Random::Seed(seed);
    ProgramState::ResetAll();
    SettingsStore::SetCurrent(store_.get());
    Platform::SetCurrent(&platform_);
}

HeadlessWorld::~HeadlessWorld() {
    // The next world, or code after this one, finds no handle into this world's objects.
    ProgramState::ResetAll();
    // Cleared only while still this world's own, so a platform or store set by someone else since
    // then stays in place.
    if (Platform::current() == &platform_) Platform::SetCurrent(nullptr);
    if (SettingsStore::current() == store_.get()) SettingsStore::SetCurrent(nullptr);
}

SceneObject& HeadlessWorld::Create(std::string name, SceneObject* parent) {
    return engine().CreateObject(std::move(name), parent);
}

void HeadlessWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine().Step(dt_);
}

void HeadlessWorld::Advance(double seconds) {
    if (seconds <= 0.0) return;
    // At 1/60 s, 0.1 s gives 6 frames; 0.001 s rounds to 0 and is raised to 1.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / dt_)));
    Step(frames);
}

HeadlessWorld::ScriptRun HeadlessWorld::PlayScript(InputScript script, long frames) {
    RunLoop::Settings settings;
    settings.fixedDt = dt_;
    settings.drawEveryFrame = false;
    // With the last event at 2 s and dt 1/60, this is ceil(3 / dt) = 180 frames. An explicit 0 is
    // kept as 0; any negative count selects this length.
    settings.frames = frames >= 0
                          ? frames
                          : static_cast<long>(std::ceil((script.endTime() + 1.0) / static_cast<double>(dt_)));
    RunServices services;
    services.store = store_.get();
    services.platform = &platform_;
    TestBackend backend;
    RunLoop loop(engine(), backend, services, settings);
    loop.SetScript(std::move(script));
    ScriptRun run;
    run.status = loop.Run();
    run.messages = loop.messages();
    return run;
}

const std::vector<std::string>& HeadlessWorld::LogLines() const {
    return Log::Lines();
}
bool HeadlessWorld::Logged(std::string_view line) const {
    return Log::Contains(line);
}
int HeadlessWorld::LogCount(std::string_view line) const {
    return Log::Count(line);
}

// ---------------------------------------------------------------- touch input

void HeadlessWorld::SetScreenSize(int width, int height) {
    if (InputSystem* in = engine().module<InputSystem>()) in->SetScreenSize(width, height);
}

bool HeadlessWorld::ToScreen(Vec2 world, Vec2& screen) const {
    const Camera* camera = Camera::main();
    if (!camera) {
        Log::Write("HeadlessWorld: no main camera to turn a world point into a screen point");
        return false;
    }
    screen = camera->WorldToScreen(world);
    return true;
}

Vec2 HeadlessWorld::ScreenPointOf(Vec2 worldPoint) const {
    Vec2 screen;
    // The result is ignored: without a main camera the caller gets a default Vec2 and the log line
    // from ToScreen.
    ToScreen(worldPoint, screen);
    return screen;
}

void HeadlessWorld::PressFingerOnScreen(int finger, Vec2 screenPoint) {
    if (InputSystem* in = engine().module<InputSystem>()) in->InjectDown(finger, screenPoint);
    fingerAt_[finger] = screenPoint;
}

void HeadlessWorld::MoveFingerOnScreen(int finger, Vec2 screenPoint) {
    if (InputSystem* in = engine().module<InputSystem>()) in->InjectMove(finger, screenPoint);
    fingerAt_[finger] = screenPoint;
}

void HeadlessWorld::PressFinger(int finger, Vec2 worldPoint) {
    if (Vec2 s; ToScreen(worldPoint, s)) PressFingerOnScreen(finger, s);
}

void HeadlessWorld::MoveFinger(int finger, Vec2 worldPoint) {
    if (Vec2 s; ToScreen(worldPoint, s)) MoveFingerOnScreen(finger, s);
}

void HeadlessWorld::LiftFinger(int finger) {
    const auto it = fingerAt_.find(finger);
    // A finger with no recorded point is still lifted, at a default Vec2.
    const Vec2 at = it != fingerAt_.end() ? it->second : Vec2{};
    if (InputSystem* in = engine().module<InputSystem>()) in->InjectUp(finger, at);
    if (it != fingerAt_.end()) fingerAt_.erase(it);
}

void HeadlessWorld::CancelFinger(int finger) {
    if (InputSystem* in = engine().module<InputSystem>()) in->InjectCancel(finger);
    fingerAt_.erase(finger);
}

void HeadlessWorld::DragFinger(int finger, Vec2 fromWorld, Vec2 toWorld, int moves) {
    PressFinger(finger, fromWorld);
    Step();
    for (int i = 1; i <= moves; ++i) {
        // With moves = 4, t runs 0.25, 0.5, 0.75, 1, so the last move lands on toWorld. With moves
        // = 0 the loop is skipped and the finger lifts where it was pressed.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        MoveFinger(finger, fromWorld + (toWorld - fromWorld) * t);
        Step();
    }
    LiftFinger(finger);
    Step();
}

void HeadlessWorld::Tap(Vec2 worldPoint) {
    PressFinger(0, worldPoint);
    Step();
    LiftFinger(0);
    Step();
}

}  // namespace sv
