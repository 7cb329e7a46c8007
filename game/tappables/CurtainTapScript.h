#pragma once
#include <string_view>

#include "game/core/Tappable.h"

namespace sv {

// The tap contract on a curtain of a pair; it works the pair's controller on its parent.
class CurtainTapScript : public Tappable {
public:
    // Sets the camera-pan hold and opens or closes.
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;
};

}  // namespace sv
