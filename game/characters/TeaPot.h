#pragma once
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec3.h"
#include "engine/render/ParticleSystem.h"

namespace sv {

class TypeBuilder;

// A teapot that pours by itself: carried into the object named "cup" it leaves the player's
// hand, moves over the cup, tilts, pours (stream, sound, the tea in the cup grows), tilts back
// and goes home, 5.5 s in all. Beside the teapot's Interactable and collider.
class TeaPot : public Component {
public:
    Handle<ParticleSystem> TeaPS;  // the stream
    Handle<SceneObject> Tea;       // the tea in the cup, scaled 0..1
    std::shared_ptr<const AudioClip> PourningSound;
    Vec3 pourPosition{1.29f, -1.57f, 0.f};  // world units: where the teapot pours from
    bool isPouring = false;

    void ContactBegin(const ContactInfo& contact) override;
    // The second half of the pour: tilt back, then home, and the tea in the cup goes.
    void WaterDelay();

    static void Reflect(TypeBuilder& t);

protected:
    void WhenDisabled() override;

private:
    Sequence Pour();
    Sequence BackHome();
};

}  // namespace sv
