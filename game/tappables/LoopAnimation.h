#pragma once
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace sv {

class TypeBuilder;

// A prop whose looping animation a tap switches on and off (through the LoopAnimationBtn on
// the same object), with a sound on the shared loop channel while on. Its state is kept under
// the object's name and restored at start only when the scene-state gate is 1.
class LoopAnimation : public Component {
public:
    std::shared_ptr<const AnimationClip> animationClipToPlay;  // the loop
    std::shared_ptr<const AudioClip> ButtonTab;                // each tap
    std::shared_ptr<const AudioClip> ItemSound;                // on the loop channel while on
    Handle<AudioSource> LoopSound;                             // may be absent
    Handle<ParticleSystem> PS;                                 // may be absent

    // Switches the loop on or off. Callable by name.
    void OnCurtainTap();
    bool on() const { return isOpen; }

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    void SwitchOn(bool tapped);
    bool isOpen = false;
};

}  // namespace sv
