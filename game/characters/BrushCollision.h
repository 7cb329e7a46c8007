#pragma once
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace sv {

class TypeBuilder;

// A brush (comb, toothbrush, washcloth) that grooms by itself: when the carried brush touches
// a face (a collider tagged "Chrface") it leaves the player's hand, tilts to 12 degrees,
// holds, tilts back and goes home, 1.5 s in all. Beside the brush's Interactable and collider.
class BrushCollision : public Component {
public:
    Handle<SceneObject> WaterPot;                  // kept for scene data; not used
    Handle<SceneObject> tmp;                       // the face last touched
    std::shared_ptr<const AudioClip> RotateSound;  // kept for scene data; not used

    void ContactBegin(const ContactInfo& contact) override;

    static void Reflect(TypeBuilder& t);

private:
    // The rest of the stroke once the brush has tilted: hold, tilt back, go home.
    Sequence AnimationDelay();
};

}  // namespace sv
