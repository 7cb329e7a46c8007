/*
 * Fills in the hooks of CurtainControl for a shutter. The Curtain object serves two of them: its
 * collider is switched on and off as the tap area, and its box takes the open or closed offset and
 * size.
 */
#include "game/tappables/ShutterOpenClose.h"

#include "engine/core/TypeRegistry.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(ShutterOpenClose);

void ShutterOpenClose::Reflect(TypeBuilder& t) {
    t.Field("Curtain", &ShutterOpenClose::Curtain)
        .Field("NextButton", &ShutterOpenClose::NextButton)
        .Field("OpenDoor", &ShutterOpenClose::OpenDoor)
        .Field("closeCurtainOffset", &ShutterOpenClose::closeCurtainOffset)
        .Field("closeCurtainSize", &ShutterOpenClose::closeCurtainSize)
        .Field("openCurtainOffset", &ShutterOpenClose::openCurtainOffset)
        .Field("openCurtainSize", &ShutterOpenClose::openCurtainSize);
    // Registers the base's fields as well; without this call the shutter would expose only the
    // ones listed above.
    CurtainControl::Reflect(t);
}

void ShutterOpenClose::SetTapAreas(bool enabled) {
    TappableKit::SetColliderEnabled(Curtain.get(), enabled);
}

void ShutterOpenClose::SetGeometry(bool open) {
    TappableKit::SetBox(Curtain.get(), open ? openCurtainOffset : closeCurtainOffset,
                        open ? openCurtainSize : closeCurtainSize);
}

void ShutterOpenClose::ShowExtras(bool open) {
    TappableKit::SetShown(NextButton.get(), open);
    TappableKit::SetShown(OpenDoor.get(), open);
}

}  // namespace sv
