#pragma once
#include "engine/core/Handle.h"

namespace sv {

class SceneObject;

// The small steps the economy's pop-ups share: the lockout on or off, and a pop-up's parts
// shown, hidden and asked about through handles that may have gone.
class PopUpSteps {
public:
    // Ends (false) or starts (true) the scene's lockout, when the scene has one.
    static void Lockout(bool on);
    // Shows or hides the object, if it is still there.
    static void SetActive(const Handle<SceneObject>& h, bool active);
    // True when the object is still there and switched on itself.
    static bool IsActive(const Handle<SceneObject>& h);
};

}  // namespace sv
