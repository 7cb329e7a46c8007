#pragma once
#include "engine/core/Component.h"

namespace sv {

class TypeBuilder;

// An eyelid that blinks on its own: open (hidden) for 1 s, closed (shown) for 0.25 s, for
// ever, in game time. The eyelid is the object's sprite renderer or its UI image.
class EyeScript : public Component {
public:
    float minDelay = 1.f;  // seconds the eye stays open, at least (set to 1 at start)
    float maxDelay = 1.f;  // seconds the eye stays open, at most (set to 1 at start)
    bool IsSpriteRendererBased = false;
    bool IsImageBased = false;

    // Hides the eyelid and closes it again after minDelay..maxDelay seconds.
    void OpenEyeLid();
    // Shows the eyelid and opens it again after 0.25 s.
    void CloseEyeLid();

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    void ShowEyeLid(bool shown);
};

}  // namespace sv
