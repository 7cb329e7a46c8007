#pragma once
#include "game/reactions/Reaction.h"

namespace sv {

// An item sent back to its start (out of the bin, or from a drop that found no place) is
// not drawn for a moment, so that the bin's gulp comes first, then pops in with a little
// overshoot and its sound.
class PopInReaction : public Reaction {
public:
    float delay = 0.3f;       // game seconds it stays unseen
    float seconds = 0.35f;    // game seconds of the pop
    float overshoot = 0.18f;  // fraction past its size at the top of the pop

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void Present() override;

private:
    ReactionClock clock_;
    bool soundDue_ = false;
};

}  // namespace sv
