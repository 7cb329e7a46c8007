/*
 * Plugs a button into the shared curtain control: its collider is the tap area and a second button
 * is the extra shown while open. Geometry and the order of the extras stay at the base defaults.
 */
#include "game/tappables/CurtainButtonScript.h"

#include "engine/core/TypeRegistry.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(CurtainButtonScript);

void CurtainButtonScript::Reflect(TypeBuilder& t) {
    t.Field("ButtonColl", &CurtainButtonScript::ButtonColl).Field("NextBtn", &CurtainButtonScript::NextBtn);
    CurtainControl::Reflect(t);
}

void CurtainButtonScript::SetTapAreas(bool enabled) {
    TappableKit::SetColliderEnabled(ButtonColl.get(), enabled);
}

void CurtainButtonScript::ShowExtras(bool open) {
    TappableKit::SetShown(NextBtn.get(), open);
}

}  // namespace sv
