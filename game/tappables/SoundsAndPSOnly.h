#pragma once
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace sv {

class SceneObject;
class TypeBuilder;

// A water spot: a press that begins inside the object's own 2D collider sprays (jet and
// loop sound, without limit) until the finger lifts.
class SoundsAndPSOnly : public Component {
public:
    Handle<SceneObject> selectedItem;             // the hose nozzle (optional)
    std::shared_ptr<const AudioClip> WaterSound;  // the spray's loop
    Handle<ParticleSystem> WaterShowerPS;         // the water jet

    // True from a press inside the spot until the finger lifts.
    bool spraying() const { return spraying_; }

    static void Reflect(TypeBuilder& t);

protected:
    void EveryFrame() override;
    void WhenDisabled() override;

private:
    void TouchBegin();
    void StopSpray();

    bool spraying_ = false;  // this spot started the spray (and owns the loop channel)
};

}  // namespace sv
