/*
 * Fills in the hooks of CurtainControl for a sliding door. One object, Curtain, is both the tap
 * area that is switched on and off and the box that is reshaped.
 */
#include "game/tappables/SliderDoor.h"

#include "engine/core/TypeRegistry.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(SliderDoor);

void SliderDoor::Reflect(TypeBuilder& t) {
    t.Field("Curtain", &SliderDoor::Curtain)
        .Field("NextButton", &SliderDoor::NextButton)
        .Field("closeCurtainOffset", &SliderDoor::closeCurtainOffset)
        .Field("closeCurtainSize", &SliderDoor::closeCurtainSize)
        .Field("openCurtainOffset", &SliderDoor::openCurtainOffset)
        .Field("openCurtainSize", &SliderDoor::openCurtainSize);
    CurtainControl::Reflect(t);
}

void SliderDoor::SetTapAreas(bool enabled) {
    TappableKit::SetColliderEnabled(Curtain.get(), enabled);
}

// Offset and size are chosen by the same flag and set together, so the box does not mix open and
// closed values.
void SliderDoor::SetGeometry(bool open) {
    TappableKit::SetBox(Curtain.get(), open ? openCurtainOffset : closeCurtainOffset,
                        open ? openCurtainSize : closeCurtainSize);
}

void SliderDoor::ShowExtras(bool open) {
    TappableKit::SetShown(NextButton.get(), open);
}

}  // namespace sv
