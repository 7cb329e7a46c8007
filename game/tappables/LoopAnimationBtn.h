#pragma once
#include <string_view>

#include "game/core/Tappable.h"

namespace sv {

// The tap contract of a looping prop: it works the LoopAnimation on the same object.
class LoopAnimationBtn : public Tappable {
public:
    // Sets the camera-pan hold and switches the loop.
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;
};

}  // namespace sv
