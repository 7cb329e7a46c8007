#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace sv {

class RenderModule;

// A component that draws in the GUI pass: the render module calls DrawGui on every active
// and enabled one, in creation order, after the late step of each frame. Inside DrawGui it
// draws through Gui (engine/render/Gui.h).
class GuiDrawer : public Component {
public:
    GuiDrawer();
    ~GuiDrawer() override;

    // Draws this frame's GUI.
    virtual void DrawGui() = 0;

private:
    friend class RenderModule;
    RenderModule* module_ = nullptr;
};

}  // namespace sv
