#pragma once

namespace sv {

// The desktop's back key (Escape) as the menus share it: several components listen, and the
// first one that acts on a press takes it, so one press never opens one thing and closes
// another in the same frame.
class BackKey {
public:
    // True once per frame at most: back was asked for this frame and no one took it yet.
    static bool Take();
};

}  // namespace sv
