/*
 * Adds each drawer to the current render module, if any, and removes it through `module_`.
 */
#include "engine/render/GuiDrawer.h"

#include "engine/render/RenderModule.h"

namespace sv {

GuiDrawer::GuiDrawer() {
    if (RenderModule* m = RenderModule::current()) m->AddGuiDrawer(*this);
}

GuiDrawer::~GuiDrawer() {
    if (module_) module_->RemoveGuiDrawer(*this);
}

}  // namespace sv
