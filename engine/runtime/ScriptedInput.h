#pragma once
#include <cstdint>
#include <functional>

#include "engine/runtime/InputScript.h"

namespace sv {

class Engine;

// Replays an input script into the running engine, the way a player's hands would: points
// become touches of the script's fingers (finger 0 is the same finger the mouse is), clicks
// go through the UI event system, calls by name reach the object's components, keys reach
// the input room, dumps and screenshots go to whoever runs the script (SetOutputs).
// The loop calls ApplyDue before each frame step with the run's time so far.
class ScriptedInput {
public:
    // The input source the mouse and the script's finger 0 share: both are touch 0.
    static constexpr int64_t kPointerSource = -1;
    // The input source of the script's finger `finger` (0 to 9).
    static constexpr int64_t FingerSource(int finger) { return kPointerSource - finger; }

    using Outputs = std::function<void(const InputScript::Event&)>;

    explicit ScriptedInput(InputScript script) : script_(std::move(script)) {}

    // Who writes the script's dumps and screenshots; without one they are logged as skipped.
    void SetOutputs(Outputs outputs) { outputs_ = std::move(outputs); }

    // Applies every event due by `runSeconds` (game-loop seconds since the run began).
    // Problems (no camera for a world point, no such button or object) go to the log
    // with the script's line number.
    void ApplyDue(double runSeconds, Engine& engine);
    bool finished() const { return script_.finished(); }
    // Time of the last event.
    double endTime() const { return script_.endTime(); }

private:
    void Apply(const InputScript::Event& e, Engine& engine);
    InputScript script_;
    Outputs outputs_;
};

}  // namespace sv
