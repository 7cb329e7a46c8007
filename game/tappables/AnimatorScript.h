#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace sv {

class TypeBuilder;

// A vehicle's animation events: its wheels (children tagged "tyre" with 2D rigid bodies)
// turn forwards or backwards while on; smoke and its collider, its audio source.
class AnimatorScript : public Component {
public:
    float wheelSpeed = 360.f;        // degrees per second
    Handle<ParticleSystem> SmokePS;  // may be absent

    // Animation events: wheels on forwards / backwards direction / wheels off and stopped.
    void TyreAnimation();
    void BackwardTyreAnimation();
    void StopeTyreAnimation();
    // Animation events: smoke on and collider off / smoke off and collider on.
    void DisableCollider();
    void EnableCollider();
    // Animation events: the object's audio source.
    void PlayAudio();
    void StopAudio();

    static void Reflect(TypeBuilder& t);

protected:
    void EveryFrame() override;

private:
    void SetWheels(float degreesPerSecond);
    bool MoveWheel = false;
    bool Direction = false;  // backwards
};

}  // namespace sv
