#pragma once
#include "engine/core/Handle.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// A printed sheet waiting at the printer's exit: a tap takes it away (it goes at once and is
// destroyed a second later, when the printer may print again).
class PrintedPaperScript : public Tappable {
public:
    Handle<SceneObject> powerButton;  // its collider is switched off by the tap

    // Sets the camera-pan hold, switches the power button's collider off and takes the sheet away.
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;
    // Destroys the sheet (called 1 s after the tap).
    void DestroySheet();

    static void Reflect(TypeBuilder& t);
};

}  // namespace sv
