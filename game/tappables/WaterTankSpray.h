#pragma once
#include <memory>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/render/ParticleSystem.h"

namespace sv {

class Collider;
class SceneObject;
class TypeBuilder;

// What the fire site and the control-room board share: the hose sprays while a finger that
// went down on the backdrop stays down, a water tank gauge drains while it sprays, an empty
// tank stops the jet, blinks the warning lamp and offers the refill button, and the refill
// tops the tank up. Each polls the primary pointer itself every frame.
class WaterTankSpray : public Component {
public:
    // Tank drain while spraying, in fill (0..1) per second of game time: a full tank lasts
    // 33.3 s.
    static constexpr float kDrainPerSecond = 0.03f;

    Handle<SceneObject> selectedItem;             // the hose nozzle; its child 2 carries the spray's collider
    Handle<SceneObject> Van;                      // the fire truck, with an animator
    Handle<SceneObject> BGd;                      // the backdrop sprite: a spray starts only inside it
    Handle<SceneObject> barImage;                 // UI image whose fill is the water level (1 full)
    Handle<SceneObject> GreenBtn;                 // the refill UI button
    Handle<SceneObject> RedLight;                 // the empty-tank lamp; its animator blinks it
    std::shared_ptr<const AudioClip> WaterSound;  // the spray's loop
    Handle<ParticleSystem> WaterShowerPS;         // the water jet
    std::vector<Handle<SceneObject>> bubbles;     // the flames (sprite renderer, 2D collider)

    // Tops the tank up, takes the refill button away, rests the lamp and lets the spray and
    // the flames touch again. Ignored while the game is paused.
    void GreenButtonPressed();

    // True while a finger that began on the backdrop sprays (or holds on an empty tank).
    bool spraying() const { return Tab; }
    // The water level, 0..1 (1 without a gauge).
    float level() const;

    static void Reflect(TypeBuilder& t);

protected:
    // The z of the point a touch is tested at (world units in front of the camera).
    virtual float TouchDepth() const = 0;
    // The finger went on holding; the fire site fades its flames here.
    virtual void TouchHeld() {}

    void EveryFrame() override;
    void WhenDisabled() override;

    // The spray's collider (child 2 of the nozzle), or null.
    Collider* SprayCollider() const;
    // Ends the spray: stops the jet and, when this component started it, the loop channel.
    void StopSpray();

    bool Tab = false;  // spraying

private:
    void TankStep();
    void TouchBegin();
    void TouchEnd();
    void StartLoop();
    void SetFlamesTouchable(bool touchable);

    bool loopStarted_ = false;  // this component put WaterSound on the loop channel
};

}  // namespace sv
