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
    static float deltaTime() {
        if (!clock_) return 0.f;
        return clock_->inFixedStep ? GameTime::kFixedStep : clock_->deltaTime;
    }
    // Real seconds of this frame.
    static float unscaledDeltaTime() { return clock_ ? clock_->unscaledDeltaTime : 0.f; }
    // Game seconds since the engine started.
    static double time() { return clock_ ? clock_->time : 0.0; }
    // Real seconds since the engine started.
    static double realtimeSinceStartup() { return clock_ ? clock_->unscaledTime : 0.0; }
    // Seconds of game time per physics step.
    static float fixedDeltaTime() { return GameTime::kFixedStep; }
    static float timeScale() { return clock_ ? clock_->timeScale : 1.f; }
    // Sets the time scale (clamped to >= 0); 0 freezes game time, tweens and animators.
    static void SetTimeScale(float scale);
    static uint64_t frameCount() { return clock_ ? clock_->frameCount : 0; }

private:
    friend class Engine;
    // The clocks of the current engine (Engine::current()), kept in step with it.
    static inline GameTime* clock_ = nullptr;
};

}  // namespace sv
