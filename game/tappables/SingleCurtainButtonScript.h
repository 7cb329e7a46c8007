#pragma once
#include "engine/core/Handle.h"
#include "game/tappables/CurtainControl.h"

namespace sv {

// A single curtain worked by a button whose box collider is the tap area.
class SingleCurtainButtonScript : public CurtainControl {
public:
    Handle<SceneObject> ButtonColl;

    static void Reflect(TypeBuilder& t);

protected:
    void SetTapAreas(bool enabled) override;
};

}  // namespace sv
