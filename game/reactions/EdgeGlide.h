#pragma once
#include "engine/core/Component.h"

namespace sv {

class TypeBuilder;

// Carrying to the far end of a room: while an item is carried and the finger stays within
// the outer tenth of the screen for a moment, the camera glides that way at a calm speed
// until the finger moves in or the background's edge is reached, and the item stays under
// the finger. Nothing glides while a tappable is held or no item is carried, and nothing at
// all when the project's "edgeGlide" setting is false.
class EdgeGlide : public Component {
public:
    float edge = 0.1f;         // fraction of the screen's width at each side
    float waitSeconds = 0.3f;  // game seconds the finger stays there before the glide
    float speed = 4.f;         // world units per game second

    // True while the camera glides.
    bool gliding() const { return gliding_; }

    static void Reflect(TypeBuilder& t);

protected:
    void LateFrame() override;

private:
    float atEdge_ = 0.f;  // game seconds the finger has stayed at the edge
    int side_ = 0;        // -1 left, 1 right, 0 neither
    bool gliding_ = false;
};

}  // namespace sv
