#pragma once
#include "engine/core/Handle.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// A printer: armed while a blank sheet rests in its tray and no printed sheet waits at its
// exit; a tap then pulls the tray sheet in (and sends it home) while a copy of the printed
// sheet template slides out by (xOffset, yOffset) and stays at the exit until it is tapped.
class PrinterScript : public Tappable {
public:
    Handle<SceneObject> paperArea;            // the tray; its child 0 is the placement point
    Handle<SceneObject> objectToInstantiate;  // the printed sheet's template
    Handle<SceneObject> instantiatingPoint;   // where printed sheets appear and wait
    float xOffset = 0.f, yOffset = 0.f;       // world units a printed sheet slides out

    // Sets the camera-pan hold and prints (only while armed with a sheet in the tray).
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;
    bool armed() const { return printPaper; }

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;
    void EveryFrame() override;

private:
    // The blank sheet resting on the tray's point, or null.
    SceneObject* TraySheet() const;
    void Arm(bool armed);

    bool printPaper = false;
    bool printing_ = false;
};

}  // namespace sv
