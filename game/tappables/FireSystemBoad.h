#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/tappables/WaterTankSpray.h"

namespace sv {

class TypeBuilder;

// The control-room board: the same hose, tank and refill as the fire site (no flames), and
// the dispatch button that sounds the alarm lights and sends the fire truck out, hiding the
// hose line while the truck starts.
class FireSystemBoad : public WaterTankSpray {
public:
    // Seconds from the dispatch to Delay.
    static constexpr float kDispatchDelay = 0.5f;

    Handle<SceneObject> Alarm;   // the alarm lights, with an animator that has "VLights"
    Handle<SceneObject> VanBtn;  // the dispatch button, with a MyButton

    // Sends the truck out: hides the button, lights the alarm, hides the hose line and calls
    // Delay after kDispatchDelay seconds. Ignored while the game is paused.
    void VanButtonPressed();
    // Silences the truck's and the board's sources and shows the hose line again.
    void Delay();

    static void Reflect(TypeBuilder& t);

protected:
    float TouchDepth() const override { return 10.f; }

private:
    // The hose lines the dispatch hid (found by name only while shown).
    std::vector<Handle<SceneObject>> hiddenLines_;
};

}  // namespace sv
