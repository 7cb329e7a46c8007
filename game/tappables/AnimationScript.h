#pragma once
#include "engine/core/Component.h"

namespace sv {

// Ties the object's 2D collider to this component: enabled with it, disabled with it (an
// animation that switches the component switches the tap area).
class AnimationScript : public Component {
protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

}  // namespace sv
