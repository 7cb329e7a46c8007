#pragma once
#include "engine/core/Vec3.h"
#include "game/reactions/Reaction.h"

namespace sv {

// A tap answers with a wiggle and a sound: a tappable when its activity starts, a draggable
// prop when it is let go again quickly without having been moved. A tap during a wiggle
// starts it again from the beginning.
class WiggleReaction : public Reaction {
public:
    float degrees = 7.f;      // largest turn either way
    float pulse = 0.05f;      // fraction it grows at the middle of the wiggle
    float seconds = 0.45f;    // game seconds of one wiggle
    float tapSeconds = 0.3f;  // a prop held longer than this was not tapped
    float tapTravel = 0.3f;   // world units a tapped prop may have moved

    // Starts the wiggle (and its sound) now.
    void Wiggle();

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    double downAt_ = -1.0;
    Vec3 downPosition_{};
};

}  // namespace sv
