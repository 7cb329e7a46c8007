/*
 * Names the button's collider as the tap area that CurtainControl switches on and off, and adds
 * that one field to the base's reflected ones.
 */
#include "game/tappables/SingleCurtainButtonScript.h"

#include "engine/core/TypeRegistry.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(SingleCurtainButtonScript);

void SingleCurtainButtonScript::Reflect(TypeBuilder& t) {
    t.Field("ButtonColl", &SingleCurtainButtonScript::ButtonColl);
    CurtainControl::Reflect(t);
}

void SingleCurtainButtonScript::SetTapAreas(bool enabled) {
    TappableKit::SetColliderEnabled(ButtonColl.get(), enabled);
}

}  // namespace sv
