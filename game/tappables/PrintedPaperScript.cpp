/*
 * Removes a printed sheet in two steps: the tap hides the object at once, and a delayed call
 * destroys it a second later. StartActivity relies on the active flag to schedule that call only
 * once.
 */
#include "game/tappables/PrintedPaperScript.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/CameraController.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(PrintedPaperScript).NeedsOnObject<Collider>("a 2D collider");

void PrintedPaperScript::Reflect(TypeBuilder& t) {
    t.Field("powerButton", &PrintedPaperScript::powerButton);
    // CallLater in StartActivity names the method by this string, so the two spellings must stay
    // the same.
    t.Method("DestroySheet", &PrintedPaperScript::DestroySheet);
}

void PrintedPaperScript::StartActivity() {
    CameraController::stop = true;
    TappableKit::SetColliderEnabled(powerButton.get(), false);
    // A second tap in the same frame finds the sheet already gone.
    if (!object().activeSelf()) return;
    object().SetActive(false);
    CallLater("DestroySheet", 1.f);
}

void PrintedPaperScript::StopActivity() {
    CameraController::stop = false;
}

void PrintedPaperScript::DestroySheet() {
    object().engine().Destroy(&object());
}

}  // namespace sv
