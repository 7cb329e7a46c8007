#pragma once
#include "engine/core/Component.h"

namespace sv {

// A press on this object's collider lifts every line tagged "Thread" to "Drag_Layer".
class ThreadHandler : public Component {
public:
    void PointerPressed() override;
};

}  // namespace sv
