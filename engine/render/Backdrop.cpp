#include "engine/render/Backdrop.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderModule.h"

namespace sv {

SV_REGISTER_COMPONENT(Backdrop);

void Backdrop::Reflect(TypeBuilder& t) {
    t.Field("color", &Backdrop::color);
}

void Backdrop::WhenEnabled() {
    if (RenderModule* r = RenderModule::current()) r->SetBackdrop(color);
}

void Backdrop::LateFrame() {
    // Scene code may change the colour at any time (a room whose lights go out).
    if (RenderModule* r = RenderModule::current()) r->SetBackdrop(color);
}

void Backdrop::WhenDisabled() {
    if (RenderModule* r = RenderModule::current()) r->SetBackdrop(Color::Black());
}

}  // namespace sv
