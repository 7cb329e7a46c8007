#pragma once
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace sv {

class TypeBuilder;

// The small show of a carried item: it tilts to `rotationAngle`, runs its particles and loops
// its sound while carried, and tilts back and goes quiet when let go. It listens to the
// touch events of the Interactable on the same object.
class InteractableEventHandler : public Component {
public:
    float rotationAngle = 0.f;  // world z angle while carried (degrees)
    float initialAngle = 0.f;   // world z angle before the first frame (degrees)
    Handle<ParticleSystem> grainPS;
    std::shared_ptr<const AudioClip> soundToPlay;

    // The item was picked up: tilt in 0.5 s, pour, loop the sound.
    void StartEffect();
    // The item was let go: tilt back in 0.2 s, stop pouring, stop the loop channel.
    void EndEffect();

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
};

}  // namespace sv
