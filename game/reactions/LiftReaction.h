#pragma once
#include "game/reactions/Reaction.h"

namespace sv {

// A carried prop is lifted off the room: its drawing rises and grows a little over a soft
// shadow while the player holds it, and settles back when it is let go.
class LiftReaction : public Reaction {
public:
    float growth = 0.06f;       // fraction the drawing grows while carried
    float lift = 0.15f;         // world units the drawing rises above its shadow
    float shadow = 0.35f;       // 0..1: how dark the shadow is
    float easeSeconds = 0.12f;  // game seconds to lift or to settle

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void Present() override;

private:
    float amount_ = 0.f;  // 0 resting .. 1 lifted
    bool wasCarried_ = false;
};

}  // namespace sv
