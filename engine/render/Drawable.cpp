#include "engine/render/Drawable.h"

#include "engine/render/RenderModule.h"

namespace sv {

// Joining at construction rather than in a lifecycle hook leaves every hook free for the
// derived types; a component that is never attached is simply never active.
Drawable::Drawable() {
    if (RenderModule* m = RenderModule::current()) m->AddDrawable(*this);
}

Drawable::~Drawable() {
    if (module_) module_->RemoveDrawable(*this);
}

}  // namespace sv
