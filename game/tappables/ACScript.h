#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// The air conditioner: a tap switches it on or off (indicator lamp, its own humming audio
// source and an air effect). Whether it is on is kept under "isAcOn", shared by every air
// conditioner of the game, and restored at start only when the scene-state gate is 1.
class ACScript : public Tappable {
public:
    Handle<SceneObject> indicatorLight;  // its sprite renderer shows the lamp
    std::vector<std::shared_ptr<const SpriteAsset>> indicatorLightSprite;  // 0: on, 1: off
    std::shared_ptr<const AudioClip> switchSound;                          // played on every tap
    Handle<ParticleSystem> acPS;                                           // plays while on

    // Sets the camera-pan hold and switches the air conditioner over.
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;
    // True while the air conditioner is on.
    bool isOn() const { return touchCount; }

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    void SwitchOn();
    void SwitchOff();
    void ShowIndicator(size_t index);
    bool touchCount = false;  // on
};

}  // namespace sv
