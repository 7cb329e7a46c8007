#pragma once
#include "engine/core/ProgramState.h"

namespace sv {

// The desktop's back key (Escape) as the menus share it: several components listen, and the
// first one that acts on a press takes it, so one press never opens one thing and closes
// another in the same frame.
class BackKey {
public:
    // True once per frame at most: back was asked for this frame and no one took it yet.
    static bool Take();

    // Forgets the frame taken (each new world does: frame numbers start again).
    static void ResetStatics();
    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();
};

}  // namespace sv
