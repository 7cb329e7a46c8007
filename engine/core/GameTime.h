#pragma once
#include <cstdint>

namespace sv {

// The engine's clocks for the current frame. Game time is real time times the time scale.
struct GameTime {
    static constexpr float kFixedStep = 0.02f;  // game seconds per physics step

    float deltaTime = 0.f;               // game seconds of this frame (the fixed step inside one)
    float unscaledDeltaTime = 0.f;       // real seconds of this frame
    float timeScale = 1.f;               // 0 stops game time
    float maximumDeltaTime = 1.f / 3.f;  // longer real frames are cut to this
    double time = 0.0;                   // game seconds since start
    double unscaledTime = 0.0;           // real seconds since start
    double fixedTime = 0.0;              // game time of the last physics step
    uint64_t frameCount = 0;             // frames stepped so far
    bool inFixedStep = false;            // true while physics steps run
    float stepDelta = 0.f;               // the step now running: the frame's delta, or the fixed step
};

}  // namespace sv
