/*
 * Plays one of two animator states, picked by the name of a clip: both public methods hand their
 * clip to PlayStateOf, which uses the animator that BeforeFirstFrame looks up on the same object.
 */
#include "game/flow/SplashController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(SplashController);
SV_REGISTER_PROGRAM_STATE(SplashController);

void SplashController::Reflect(TypeBuilder& t) {
    t.Field("openingAnimation", &SplashController::openingAnimation)
        .Field("closingAnimation", &SplashController::closingAnimation);
    t.Method("OpenSplash", &SplashController::OpenSplash)
        .Method("CloseSplash", &SplashController::CloseSplash);
}

void SplashController::ResetStatics() {
    instance.reset();
}

ProgramState::Fields SplashController::ReadStatics() {
    return {{"instance", Value(Handle<Component>(instance))}};
}

void SplashController::AtCreation() {
    instance = this;
}

void SplashController::BeforeFirstFrame() {
    // Must come before OpenSplash, which would find no animator and quietly skip the opening.
    myAnimator = object().GetComponent<Animator>();
    OpenSplash();
}

void SplashController::OpenSplash() {
    PlayStateOf(openingAnimation);
}

void SplashController::CloseSplash() {
    PlayStateOf(closingAnimation);
}

// Only the clip's name is used, so the animator needs a state called the same as the clip.
void SplashController::PlayStateOf(const std::shared_ptr<const AnimationClip>& clip) {
    // The overlay is scene data: without its animator or clip there is nothing to play.
    if (Animator* a = myAnimator.get(); a && clip) a->Play(clip->name());
}

}  // namespace sv
