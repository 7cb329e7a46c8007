#pragma once
#include <memory>

#include "engine/assets/AudioClip.h"
#include "engine/core/Handle.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// A lock button on a locked item (a tappable of the drag controller): a tap opens the scene's
// unlock pop-up for lock `index`. Its object name is the lock's store key. A `nextButton`
// elsewhere can follow the lock: dimmed while it is closed, on the UI layer once it is open.
class LockScript : public Tappable {
public:
    int index = 0;                                // this lock's number in the owner's lists
    std::shared_ptr<const AudioClip> clickSound;  // played on a tap
    Handle<SceneObject> nextButton;               // optional UI button following this lock

    // The lock was tapped: holds the camera pan and opens the unlock pop-up.
    void StartActivity() override;
    // The tap ended: the camera may pan again.
    void StopActivity() override;
    // The lock button's animation ended: its animator starts over from its bindings.
    void AnimationEnd();

    static void Reflect(TypeBuilder& t);

protected:
    // Many of them step in one run: by their own loop, the hook inlined (see ComponentStepper).
    friend class sv::ComponentStepper;
    void EveryFrame() override;
};

}  // namespace sv
