#pragma once
#include "engine/core/EngineModule.h"

namespace sv {

// Joins the input room to the UI room at the input stage, right after the input snapshot:
// every finger of the frame reaches the UI event system as a pointer event (its finger id is
// the pointer id), the UI follows the screen size that the input room holds, and world-space
// canvases convert through the main camera. Installed by the Runtime after the input system.
class UiInputBridge : public EngineModule {
public:
    void InputStage(Engine& engine) override;
};

}  // namespace sv
