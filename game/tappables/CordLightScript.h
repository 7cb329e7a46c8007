#pragma once
#include <memory>
#include <string_view>

#include "engine/assets/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// The pull-cord lamp: a tap pulls the cord down 0.03 units and lets it spring back; when the
// pull is done the lamp goes on or off and its state is written under the object's name. It
// starts off in every scene load.
class CordLightScript : public Tappable {
public:
    Handle<SceneObject> Lamp;  // shown while the light is on
    std::shared_ptr<const AudioClip> tappingSound;

    // Sets the camera-pan hold, plays the sound and pulls the cord.
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;
    bool isOn() const { return fanState; }

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    bool fanState = false;  // light on
    Vec3 rest_{};           // the cord's local position at rest
};

}  // namespace sv
