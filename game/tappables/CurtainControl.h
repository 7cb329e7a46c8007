#pragma once
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"

namespace sv {

class TypeBuilder;

// What curtains, curtain buttons, shutters and sliding doors share: a tap opens a closed one
// and closes an open one with an animation (curtainClip 0 opens, 1 closes) and a sound; the
// tap area is dead until the animation calls CurtainAnimationEnd; the state is written under
// the object's name and restored at start only when the scene-state gate is 1. Each member
// says which colliders are its tap area, what it reshapes and what it shows while open.
class CurtainControl : public Component {
public:
    std::vector<std::shared_ptr<const AnimationClip>> curtainClip;  // 0: open, 1: close
    std::shared_ptr<const AudioClip> curtainOpenSound;
    std::shared_ptr<const AudioClip> curtainCloseSound;

    // Opens or closes; the tap area stays off until the animation ends. Callable by name.
    void OnCurtainTap();
    // The animation's end: the tap area takes taps again. Callable by name.
    void CurtainAnimationEnd();
    bool open() const { return isOpen; }

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;
    // Switches the member's tap area.
    virtual void SetTapAreas(bool enabled) = 0;
    // Gives the member's colliders their open or closed geometry.
    virtual void SetGeometry(bool /*open*/) {}
    // Shows the objects shown while open, or hides them.
    virtual void ShowExtras(bool /*open*/) {}
    // True when the extra objects change before the geometry, sound and key; false when
    // they change after the key.
    virtual bool ExtrasFirst() const { return false; }

    bool isOpen = false;

private:
    void PlayState(size_t index);
};

}  // namespace sv
