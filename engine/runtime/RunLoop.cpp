#include "engine/runtime/RunLoop.h"

#include <cassert>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/render/RenderModule.h"
#include "engine/runtime/RunBackend.h"
#include "engine/runtime/RunOptions.h"
#include "engine/runtime/StateDump.h"

namespace sv {

namespace {

// How long a resting run waits for the window's events before it looks again: long enough
// to cost nothing, short enough to notice a quit at once.
constexpr double kRestWait = 0.1;

const DrawList* CurrentDrawList() {
    const RenderModule* r = RenderModule::current();
    return r ? &r->drawList() : nullptr;
}

}  // namespace

RunLoop::Settings RunLoop::FromOptions(const RunOptions& o, const InputScript* script) {
    Settings s;
    s.realTime = !o.headless;
    // Headless runs draw only for their screenshots, so they run as fast as the game steps.
    s.drawEveryFrame = !o.headless;
    // The offscreen picture is never shown; only a real window rests.
    s.restWhenHidden = !o.headless;
    s.frames = o.frames;
    // In real time both limits hold (the first one reached ends the run); fixed frames turn
    // seconds into a frame count, and a frame count given wins.
    s.seconds = s.realTime ? o.seconds : -1.0;
    if (!s.realTime && s.frames < 0) {
        if (o.seconds >= 0)
            s.frames = std::lround(o.seconds / kFixedDt);
        else
            s.frames = script ? static_cast<long>(std::ceil((script->endTime() + 1.0) / kFixedDt)) : 600;
    }
    s.dumpAtEnd = o.dumpState;
    s.screenshotAtEnd = o.screenshot;
    return s;
}

RunLoop::RunLoop(Engine& engine, RunBackend& backend, RunServices services, Settings settings)
    : engine_(engine), backend_(backend), services_(services), settings_(std::move(settings)) {
    start_ = engine_.time().unscaledTime;
    frameLimit_ = settings_.frames;
    // SDL holds the screen awake on its own; the desktop lets it sleep until the game asks.
    backend_.SetScreenAwake(false);
    if (const AudioSystem* sound = AudioSystem::current()) backend_.ConnectAudio(*sound);
    FollowScreen();
}

void RunLoop::SetScript(InputScript script) {
    script_.emplace(std::move(script));
    script_->SetOutputs([this](const InputScript::Event& e) { WriteMoment(e); });
}

double RunLoop::elapsed() const {
    return engine_.time().unscaledTime - start_;
}

void RunLoop::FollowScreen() {
    int w = 0, h = 0;
    backend_.ScreenSize(w, h);
    if (InputSystem* input = engine_.module<InputSystem>(); input && w > 0 && h > 0)
        input->SetScreenSize(w, h);
}

void RunLoop::Rest(bool rest) {
    if (rest == resting_) return;
    resting_ = rest;
    backend_.SetAudioPaused(rest);
    // The time spent hidden is no time of the game's: the first frame after showing counts
    // as a normal frame.
    if (!rest) clockRestart_ = true;
}

RunLoop::Tick RunLoop::Frame() {
    if (ended_) return Tick::Ended;
    if (frameLimit_ >= 0 && frames_ >= frameLimit_) {
        ended_ = true;
        return Tick::Ended;
    }
    InputSystem* input = engine_.module<InputSystem>();
    const RunBackend::Actions actions = backend_.PumpInput(input, resting_ ? kRestWait : 0.0);
    if (actions.quit) {
        ended_ = true;
        return Tick::Ended;
    }
    if (actions.toggleFullscreen) backend_.ToggleFullscreen();
    if (actions.visible && settings_.restWhenHidden) Rest(!*actions.visible);
    if (resting_) return Tick::Resting;
    FollowScreen();

    if (script_) script_->ApplyDue(elapsed(), engine_);
    double dt = settings_.fixedDt;
    if (settings_.realTime) {
        // A window runs in real time; the engine caps a long frame itself.
        const double now = backend_.Now();
        if (!clockRestart_) dt = now - lastClock_;
        clockRestart_ = false;
        lastClock_ = now;
    }
    engine_.Step(static_cast<float>(dt));
    ++frames_;
    // Exactly the real time the engine counted for the frame (it caps long frames).
    if (const AudioSystem* sound = AudioSystem::current())
        backend_.AudioOut(*sound, engine_.time().unscaledDeltaTime);
    if (settings_.drawEveryFrame) {
        backend_.Present(CurrentDrawList());
        if (settings_.realTime) backend_.PaceFrame(lastClock_);
    }

    if (const DesktopPlatform* desktop = services_.desktop) {
        if (desktop->screenAwake() != screenAwake_) {
            screenAwake_ = desktop->screenAwake();
            backend_.SetScreenAwake(screenAwake_);
        }
        if (desktop->quitRequested()) ended_ = true;
    }
    if (settings_.seconds >= 0 && elapsed() >= settings_.seconds) ended_ = true;
    if (frameLimit_ >= 0 && frames_ >= frameLimit_) ended_ = true;
    return Tick::Stepped;
}

void RunLoop::WriteMoment(const InputScript::Event& e) {
    const std::string where = " (input script line " + std::to_string(e.line) + ")";
    std::string error;
    if (e.kind == InputScript::Kind::Dump) {
        if (!StateDump::WriteFile(engine_, e.file, error)) Report("state dump" + where + ": " + error);
    } else if (e.kind == InputScript::Kind::Screenshot) {
        if (!backend_.Screenshot(CurrentDrawList(), e.file, error))
            Report("screenshot" + where + ": " + error);
    }
}

void RunLoop::Report(const std::string& message) {
    status_ = 1;
    messages_.push_back(message);
    if (reporter_) reporter_(message);
}

int RunLoop::Finish() {
    ended_ = true;
    backend_.FinishAudio();
    std::string error;
    if (!settings_.screenshotAtEnd.empty() &&
        !backend_.Screenshot(CurrentDrawList(), settings_.screenshotAtEnd, error))
        Report("screenshot: " + error);
    if (!settings_.dumpAtEnd.empty() && !StateDump::WriteFile(engine_, settings_.dumpAtEnd, error))
        Report("state dump: " + error);
    return status_;
}

int RunLoop::Run() {
    while (Frame() != Tick::Ended) {
    }
    return Finish();
}

}  // namespace sv
