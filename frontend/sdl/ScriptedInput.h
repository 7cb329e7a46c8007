#pragma once
#include <cstdint>

#include "engine/runtime/InputScript.h"

namespace sv {

class Engine;

// Replays an input script into the running engine, the way a player's hands would: points
// become touches of the pointer finger (the same finger the mouse is), clicks go through the
// UI event system, calls by name reach the object's components, keys reach the input room.
// The loop calls ApplyDue before each frame step with the run's time so far.
class ScriptedInput {
public:
    // The input source the mouse and the script share: both are touch 0.
    static constexpr int64_t kPointerSource = -1;

    explicit ScriptedInput(InputScript script) : script_(std::move(script)) {}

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
};

}  // namespace sv
