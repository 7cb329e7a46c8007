#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "game/tappables/WaterTankSpray.h"

namespace sv {

class TypeBuilder;

// The fire site: the hose sprays from the tank while the finger holds on the scene, flames
// under the spray fade and vanish, and when the last one is out the fire truck drives off
// and the site falls silent.
class SoundsAndPS : public WaterTankSpray {
public:
    // Flame fade under the spray, in alpha per second of game time: a flame at full alpha
    // vanishes after 1.67 s.
    static constexpr float kFadePerSecond = 0.6f;

    Handle<AudioSource> FireSound;   // the fire's sound
    Handle<AudioSource> VanSound;    // the truck's sound (may be absent)
    Handle<ParticleSystem> SmokePS;  // smoke over the fire

    static void Reflect(TypeBuilder& t);

protected:
    float TouchDepth() const override { return 0.f; }
    void TouchHeld() override;
    void BeforeFirstFrame() override;

private:
    // The last flame is out: the truck leaves, the site falls silent and this object goes.
    void FireOut();
};

}  // namespace sv
