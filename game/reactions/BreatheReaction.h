#pragma once
#include "engine/core/Handle.h"
#include "game/reactions/Reaction.h"

namespace sv {

// A character breathes, and now and then, when a finger touches the screen, looks that way:
// its head (or, without one, its whole body) leans towards the finger for a moment.
class BreatheReaction : public Reaction {
public:
    Handle<SceneObject> head;  // what turns to look (none: the whole character leans)
    float depth = 0.015f;      // fraction the chest rises
    float period = 3.4f;       // game seconds of one breath
    float lookDegrees = 6.f;   // turn towards the finger
    float lookSeconds = 1.2f;  // game seconds of one look
    float lookEvery = 3.f;     // game seconds at least between two looks

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void Present() override;

private:
    ReactionClock look_;
    double lastLook_ = -1.0e9;
    float lookSide_ = 0.f;  // -1 left, 1 right
    bool looked_ = false;   // it was looking in the last frame
};

}  // namespace sv
