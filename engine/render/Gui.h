#pragma once
#include <memory>

#include "engine/assets/TextureAsset.h"
#include "engine/core/Color.h"
#include "engine/render/AxisBox.h"

namespace sv {

// Immediate drawing for the GUI pass (GuiDrawer::DrawGui). What is drawn lands on top of
// the frame's draw list: lower depth in front, equal depths in the order drawn. The colour
// and depth start each pass at white and 0.
class Gui {
public:
    static Color color();
    static void SetColor(Color c);
    // Lower draws in front of higher.
    static int depth();
    static void SetDepth(int depth);
    // Draws `texture` stretched over `screenRect` (pixels, origin bottom-left) in the GUI
    // colour at the GUI depth. Only inside the GUI pass; a null texture draws the colour.
    static void DrawTexture(const AxisBox& screenRect, std::shared_ptr<const TextureAsset> texture);
    // The screen size in pixels.
    static Vec2 screenSize();
};

}  // namespace sv
