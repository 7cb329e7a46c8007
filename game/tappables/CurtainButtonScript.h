#pragma once
#include "engine/core/Handle.h"
#include "game/tappables/CurtainControl.h"

namespace sv {

// A curtain worked by a button: the button's box collider is the tap area, and a next
// button is shown while open.
class CurtainButtonScript : public CurtainControl {
public:
    Handle<SceneObject> ButtonColl;
    Handle<SceneObject> NextBtn;  // may be absent

    static void Reflect(TypeBuilder& t);

protected:
    void SetTapAreas(bool enabled) override;
    void ShowExtras(bool open) override;
};

}  // namespace sv
