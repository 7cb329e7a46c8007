#pragma once
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sv {

class Transform;
class TypeBuilder;

// A character's mouth: food placed on its placement area is eaten (it shrinks away with the
// eating sound and is gone), a full glass is drunk (it shrinks, then goes home empty), while
// the mouth shows its eating look. An empty glass only opens the mouth. Beside the mouth's
// placement area.
class EatingHandler : public Component {
public:
    Handle<SceneObject> mouthNotEating;  // optional
    Handle<SceneObject> mouthEating;     // optional
    std::shared_ptr<const AudioClip> eatingSound;
    std::shared_ptr<const AudioClip> drinkingSound;

    // The handler of the area's placed event: `point` holds the placed item.
    void OnPlaced(Transform& point);

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void ShowEating(bool eating);
};

}  // namespace sv
