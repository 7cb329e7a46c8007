#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"

namespace sv {

class Animator;
class AnimationClip;
class TypeBuilder;

// Drives the splash overlay's animator: the opening state plays when the scene starts, the
// closing one when scene data asks (an animation event or a button). The newest is `instance`.
class SplashController : public Component {
public:
    static inline Handle<SplashController> instance;

    std::shared_ptr<const AnimationClip> openingAnimation;  // its name is the state played to open
    std::shared_ptr<const AnimationClip> closingAnimation;  // its name is the state played to close
    Handle<Animator> myAnimator;                            // the overlay's own, taken at start

    // Plays the opening state.
    void OpenSplash();
    // Plays the closing state.
    void CloseSplash();

    static void ResetStatics();
    static ProgramState::Fields ReadStatics();
    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void BeforeFirstFrame() override;

private:
    void PlayStateOf(const std::shared_ptr<const AnimationClip>& clip);
};

}  // namespace sv
