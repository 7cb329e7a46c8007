/*
 * Runs the open and close cycle for curtain-like objects, leaving tap areas, geometry and extras
 * to virtual hooks. A tap flips the state, stores it and plays the matching clip. That clip has to
 * call CurtainAnimationEnd, which alone turns the tap area back on.
 */
#include "game/tappables/CurtainControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/tappables/TappableKit.h"

namespace sv {

void CurtainControl::Reflect(TypeBuilder& t) {
    t.Field("curtainClip", &CurtainControl::curtainClip)
        .Field("curtainOpenSound", &CurtainControl::curtainOpenSound)
        .Field("curtainCloseSound", &CurtainControl::curtainCloseSound)
        .Field("isOpen", &CurtainControl::isOpen);
    t.Method("OnCurtainTap", &CurtainControl::OnCurtainTap)
        .Method("CurtainAnimationEnd", &CurtainControl::CurtainAnimationEnd);
}

// A clip list shorter than two (reported by the content check) plays nothing for the
// missing clip; the state still changes and is written.
void CurtainControl::PlayState(size_t index) {
    TappableKit::PlayStateOf(object().GetComponent<Animator>(), TappableKit::At(curtainClip, index));
}

void CurtainControl::BeforeFirstFrame() {
    isOpen = false;
    // Without the gate the object starts closed; no clip is played and the stored state is left as
    // it is.
    if (TappableKit::SceneGate(*this) != 1) return;
    isOpen = TappableKit::Remembered(object()) == 1;
    SetGeometry(isOpen);
    PlayState(isOpen ? 0 : 1);
}

void CurtainControl::OnCurtainTap() {
    // Comes first so that a second tap cannot reverse the state in mid-animation.
    SetTapAreas(false);
    const bool opening = !isOpen;
    isOpen = opening;
    // ExtrasFirst picks one of two places, so ShowExtras runs exactly once per tap.
    if (ExtrasFirst()) ShowExtras(opening);
    SetGeometry(opening);
    TappableKit::PlayEffect(opening ? curtainOpenSound : curtainCloseSound);
    TappableKit::Remember(object(), opening ? 1 : 0);
    if (!ExtrasFirst()) ShowExtras(opening);
    PlayState(opening ? 0 : 1);
}

void CurtainControl::CurtainAnimationEnd() {
    SetTapAreas(true);
}

}  // namespace sv
