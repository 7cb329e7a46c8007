/*
 * Forwards GUI calls to the running render module, which holds the current colour and depth. With
 * no module running, the setters and draws do nothing, and the getters return white, 0 or a zero
 * size.
 */
#include "engine/render/Gui.h"

#include <cassert>

#include "engine/render/RenderModule.h"

namespace sv {

Color Gui::color() {
    RenderModule* m = RenderModule::current();
    return m ? m->guiColor_ : Color::White();
}

void Gui::SetColor(Color c) {
    if (RenderModule* m = RenderModule::current()) m->guiColor_ = c;
}

int Gui::depth() {
    RenderModule* m = RenderModule::current();
    return m ? m->guiDepth_ : 0;
}

void Gui::SetDepth(int depth) {
    if (RenderModule* m = RenderModule::current()) m->guiDepth_ = depth;
}

void Gui::DrawTexture(const AxisBox& screenRect, std::shared_ptr<const TextureAsset> texture) {
    RenderModule* m = RenderModule::current();
    if (!m) return;
    assert(m->inGuiPass_ && "Gui::DrawTexture outside the GUI pass");
    // With asserts compiled out, a draw outside the pass is dropped here.
    if (!m->inGuiPass_) return;
    m->AddGuiTexture(screenRect, std::move(texture));
}

Vec2 Gui::screenSize() {
    RenderModule* m = RenderModule::current();
    return m ? m->screenSize() : Vec2{};
}

}  // namespace sv
