/*
 * Passes the component's own enabling and disabling on to the object's collider through
 * TappableKit, keeping no state itself.
 */
#include "game/tappables/AnimationScript.h"

#include "engine/core/TypeRegistry.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(AnimationScript);

void AnimationScript::WhenEnabled() {
    TappableKit::SetColliderEnabled(&object(), true);
}

void AnimationScript::WhenDisabled() {
    TappableKit::SetColliderEnabled(&object(), false);
}

}  // namespace sv
