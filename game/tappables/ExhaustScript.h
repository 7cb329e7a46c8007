#pragma once
#include <memory>
#include <string_view>

#include "engine/assets/AudioClip.h"
#include "engine/core/Handle.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// An exhaust fan worked by a pull handle: a tap pulls the handle up and lets it back; when
// the pull is done the fan starts or stops (blades, hum, state under the object's name). It
// starts off in every scene load.
class ExhaustScript : public Tappable {
public:
    Handle<SceneObject> fan;       // with a 2D rigid body: the blades
    float fanRotationSpeed = 0.f;  // degrees per second
    std::shared_ptr<const AudioClip> tappingSound;

    // Sets the camera-pan hold, plays the sound and pulls the handle.
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;
    bool turning() const { return rotateFan; }

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;
    void EveryPhysicsStep() override;

private:
    bool fanState = false;
    bool rotateFan = false;
};

}  // namespace sv
