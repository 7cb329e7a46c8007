#pragma once
#include <cstdint>

namespace sv {

// Read access to the running engine's clocks (all zero when no engine runs).
class Time {
public:
    // Game seconds of this frame; the fixed step (0.02 s) inside physics steps.
    static float deltaTime();
    // Real seconds of this frame.
    static float unscaledDeltaTime();
    // Game seconds since the engine started.
    static double time();
    // Real seconds since the engine started.
    static double realtimeSinceStartup();
    // Seconds of game time per physics step.
    static float fixedDeltaTime();
    static float timeScale();
    // Sets the time scale (clamped to >= 0); 0 freezes game time, tweens and animators.
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
};

}  // namespace sv
