/*
 * Supplies the two-curtain part of CurtainControl: it switches both tap areas on or off and gives
 * both box colliders their open or closed shape. The two overrides treat the left and right
 * curtain alike, so one call changes the pair together. The shapes come from the reflected offset
 * and size fields; nothing here decides when to open or records the current state.
 */
#include "game/tappables/CurtainScript.h"

#include "engine/core/TypeRegistry.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(CurtainScript);

void CurtainScript::Reflect(TypeBuilder& t) {
    t.Field("leftCurtain", &CurtainScript::leftCurtain)
        .Field("rightCurtain", &CurtainScript::rightCurtain)
        .Field("closeLeftCurtainOffset", &CurtainScript::closeLeftCurtainOffset)
        .Field("closeLeftCurtainSize", &CurtainScript::closeLeftCurtainSize)
        .Field("openLeftCurtainOffset", &CurtainScript::openLeftCurtainOffset)
        .Field("openLeftCurtainSize", &CurtainScript::openLeftCurtainSize)
        .Field("closeRightCurtainOffset", &CurtainScript::closeRightCurtainOffset)
        .Field("closeRightCurtainSize", &CurtainScript::closeRightCurtainSize)
        .Field("openRightCurtainOffset", &CurtainScript::openRightCurtainOffset)
        .Field("openRightCurtainSize", &CurtainScript::openRightCurtainSize);
    // The base fields join the same builder through this explicit call, after the pair's own.
    CurtainControl::Reflect(t);
}

void CurtainScript::SetTapAreas(bool enabled) {
    TappableKit::SetColliderEnabled(leftCurtain.get(), enabled);
    TappableKit::SetColliderEnabled(rightCurtain.get(), enabled);
}

void CurtainScript::SetGeometry(bool open) {
    TappableKit::SetBox(leftCurtain.get(), open ? openLeftCurtainOffset : closeLeftCurtainOffset,
                        open ? openLeftCurtainSize : closeLeftCurtainSize);
    TappableKit::SetBox(rightCurtain.get(), open ? openRightCurtainOffset : closeRightCurtainOffset,
                        open ? openRightCurtainSize : closeRightCurtainSize);
}

}  // namespace sv
