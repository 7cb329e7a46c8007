#pragma once
#include <memory>
#include <string_view>

#include "engine/assets/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// A shower worked by a knob or a push button that spins a full turn on each tap; the water
// (its audio source and effect) starts or stops when the turn completes, and the state is
// written under the object's name then. It starts off in every scene load.
class ShowerScript : public Tappable {
public:
    std::shared_ptr<const AudioClip> tappingSound;
    Handle<ParticleSystem> showerPS;  // the water
    bool isPushButton = false;        // decides the direction of the turn

    // Sets the camera-pan hold, plays the sound, switches and turns the knob.
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;
    bool running() const { return fanState; }

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    bool fanState = false;
    float restAngle_ = 0.f;  // world z angle where the last turn ends (degrees)
};

}  // namespace sv
