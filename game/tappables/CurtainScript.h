#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "game/tappables/CurtainControl.h"

namespace sv {

// A pair of curtains; each curtain's box collider is a tap area (tapped through a
// CurtainTapScript on it) and takes the open or closed geometry.
class CurtainScript : public CurtainControl {
public:
    Handle<SceneObject> leftCurtain, rightCurtain;
    Vec2 closeLeftCurtainOffset{}, closeLeftCurtainSize{1.f, 1.f};
    Vec2 openLeftCurtainOffset{}, openLeftCurtainSize{1.f, 1.f};
    Vec2 closeRightCurtainOffset{}, closeRightCurtainSize{1.f, 1.f};
    Vec2 openRightCurtainOffset{}, openRightCurtainSize{1.f, 1.f};

    static void Reflect(TypeBuilder& t);

protected:
    void SetTapAreas(bool enabled) override;
    void SetGeometry(bool open) override;
};

}  // namespace sv
