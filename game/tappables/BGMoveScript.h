#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace sv {

class TypeBuilder;

// A scrolling backdrop: while `startScroll`, the texture offset runs at `scrollSpeed` per
// second of game time since start.
class BGMoveScript : public Component {
public:
    float scrollSpeed = 0.f;  // texture widths per second
    bool startScroll = false;
    // The main texture's offset the renderer is to draw with (x: the scroll).
    Vec2 textureOffset{};

    static void Reflect(TypeBuilder& t);

protected:
    void EveryFrame() override;
};

}  // namespace sv
