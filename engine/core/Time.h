#pragma once
#include <cstdint>

#include "engine/core/GameTime.h"

namespace sv {

class Engine;

// Read access to the running engine's clocks (all zero when no engine runs). The reads are
// inline: components read the clock every frame.
class Time {
public:
    // Game seconds of this frame; the fixed step (0.02 s) inside physics steps.
    static float deltaTime() { return clock_->stepDelta; }
    // Real seconds of this frame.
    static float unscaledDeltaTime() { return clock_->unscaledDeltaTime; }
    // Game seconds since the engine started.
    static double time() { return clock_->time; }
    // Real seconds since the engine started.
    static double realtimeSinceStartup() { return clock_->unscaledTime; }
    // Seconds of game time per physics step.
    static float fixedDeltaTime() { return GameTime::kFixedStep; }
    static float timeScale() { return clock_->timeScale; }
    // Sets the time scale (clamped to >= 0); 0 freezes game time, tweens and animators.
    static void SetTimeScale(float scale);
    static uint64_t frameCount() { return clock_->frameCount; }

private:
    friend class Engine;
    // Read when no engine runs: every clock at zero, the time scale 1. Never written.
    static inline GameTime idle_{};
    // The clocks of the current engine (Engine::current()), kept in step with it; never null,
    // so that a read is one load and no test.
    static inline GameTime* clock_ = &idle_;
};

}  // namespace sv
