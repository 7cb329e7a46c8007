#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "game/tappables/CurtainControl.h"

namespace sv {

// A shutter: its box collider is the tap area and is reshaped; a next button and an open-door picture show
// while open.
class ShutterOpenClose : public CurtainControl {
public:
    Handle<SceneObject> Curtain;     // its box collider: the tap area, reshaped
    Handle<SceneObject> NextButton;  // may be absent
    Handle<SceneObject> OpenDoor;    // may be absent
    Vec2 closeCurtainOffset{}, closeCurtainSize{1.f, 1.f};
    Vec2 openCurtainOffset{}, openCurtainSize{1.f, 1.f};

    static void Reflect(TypeBuilder& t);

protected:
    void SetTapAreas(bool enabled) override;
    void SetGeometry(bool open) override;
    void ShowExtras(bool open) override;
    bool ExtrasFirst() const override { return true; }
};

}  // namespace sv
