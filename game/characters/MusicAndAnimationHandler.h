#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sv {

class Transform;
class TypeBuilder;

// A character's hand that plays the instrument put into it: the character plays the
// instrument's animation, the instrument's music (its second child's audio source, always
// playing, silent at volume 0) is heard and its notes (its first child's particles) fly. When
// the instrument leaves the hand, or the hand is switched off, all of that ends. Beside the
// hand's placement area, whose characterObject is the character.
class MusicAndAnimationHandler : public Component {
public:
    Handle<SceneObject> tempObject;  // the instrument being played
    bool check = false;              // playing, and watched for removal

    // The handler of the area's placed event: `point` holds the placed item.
    void OnPlaced(Transform& point);
    // The character's animation state for the instrument named `name`, or "" for no instrument.
    static std::string_view AnimationFor(std::string_view name);
    // True when `name` names an instrument.
    static bool IsInstrument(std::string_view name) { return !AnimationFor(name).empty(); }

    static void Reflect(TypeBuilder& t);

protected:
    // Many of them step in one run: by their own loop, the hook inlined (see ComponentStepper).
    friend class sv::ComponentStepper;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EveryFrame() override;

private:
    void EndPlaying();
    SceneObject* Character() const;
};

}  // namespace sv
