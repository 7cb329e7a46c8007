#pragma once
#include <memory>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// A toy or vehicle that plays a one-time animation when tapped; it cannot be tapped again
// until the animation calls EndAnimation. An object named "helicopter" also spins its rotor
// (child 1) while the animation runs.
class SingleAnimationScript : public Tappable {
public:
    std::shared_ptr<const AnimationClip> animationClipToPlay;
    float rotateSpeed = 0.f;            // degrees per second of the helicopter's rotor
    Handle<ParticleSystem> particlePS;  // may be absent

    // Sets the camera-pan hold and plays the animation.
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;

    // Animation events: the end (tappable again, back to rest), the sound, the effect at the
    // prop, and mirroring the prop (local scale x -1) or not.
    void EndAnimation();
    void PlaySound();
    void PlayParticleSystem();
    void FlipObject();
    void UnFlipObject();

    static void Reflect(TypeBuilder& t);

protected:
    void EveryFrame() override;

private:
    bool IsHelicopter() const;
    bool rotateObject = false;
};

}  // namespace sv
