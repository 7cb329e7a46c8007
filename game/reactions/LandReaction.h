#pragma once
#include "engine/core/Vec3.h"
#include "game/reactions/Reaction.h"

namespace sv {

// A prop that was let go squashes a little where it comes to rest (after its fly-in or
// fall), with the landing sound of the surface it rests on (its own `sounds` where no
// surface says what it is).
class LandReaction : public Reaction {
public:
    float squash = 0.18f;     // fraction it flattens at the deepest
    float seconds = 0.28f;    // game seconds of the squash
    float waitSeconds = 3.f;  // longest the drop may take before nothing is played

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void Present() override;

private:
    void PlayLandingSound();
    bool watching_ = false;  // let go, not yet at rest
    float watched_ = 0.f;
    Vec3 lastPosition_{};
    Vec3 lastScale_{};
    ReactionClock clock_;
};

}  // namespace sv
