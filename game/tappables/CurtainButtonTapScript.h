#pragma once
#include <string_view>

#include "game/core/Tappable.h"

namespace sv {

// The tap contract on a curtain button; it works the controller on the same object.
class CurtainButtonTapScript : public Tappable {
public:
    // Sets the camera-pan hold and opens or closes.
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;
};

}  // namespace sv
