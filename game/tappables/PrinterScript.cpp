/*
 * Prints one sheet at a time by watching the object hierarchy. EveryFrame arms the printer when
 * TraySheet finds a blank and the exit has no child, and disarms it when either stops being true.
 * A tap sets printing_, which suspends that check, and starts two tweens: one flattens the blank,
 * the other slides out a copy of the template. When the slide completes, the blank is restored,
 * the copy becomes the exit's child and both flags are cleared.
 */
#include "game/tappables/PrinterScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ObjectCopier.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/Interactable.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(PrinterScript).NeedsOnObject<Collider>("a 2D collider");

void PrinterScript::Reflect(TypeBuilder& t) {
    t.Field("paperArea", &PrinterScript::paperArea)
        .Field("objectToInstantiate", &PrinterScript::objectToInstantiate)
        .Field("instantiatingPoint", &PrinterScript::instantiatingPoint)
        .Field("xOffset", &PrinterScript::xOffset)
        .Field("yOffset", &PrinterScript::yOffset)
        .Field("printPaper", &PrinterScript::printPaper);
}

void PrinterScript::BeforeFirstFrame() {
    // Each scene starts with the printer disarmed and untappable.
    Arm(false);
}

// Accepts exactly one child on the placement point: with two sheets there the count is 2 and the
// tray reads as empty.
SceneObject* PrinterScript::TraySheet() const {
    const SceneObject* tray = paperArea.get();
    if (!tray || tray->transform().childCount() == 0) return nullptr;
    const SceneObject* point = tray->transform().children()[0];
    return point->transform().childCount() == 1 ? point->transform().children()[0] : nullptr;
}

void PrinterScript::Arm(bool armed) {
    printPaper = armed;
    TappableKit::SetColliderEnabled(&object(), armed);
}

void PrinterScript::EveryFrame() {
    if (printing_) return;
    const SceneObject* exit = instantiatingPoint.get();
    const bool exitFree = exit && exit->transform().childCount() == 0;
    const bool ready = TraySheet() && exitFree;
    // A sheet taken back out of the tray disarms the printer again; without that, a tap
    // would print from an empty tray and leave the printer dead for the rest of the scene.
    if (ready != printPaper) Arm(ready);
}

void PrinterScript::StartActivity() {
    CameraController::stop = true;
    SceneObject* sheet = TraySheet();
    SceneObject* templ = objectToInstantiate.get();
    SceneObject* exit = instantiatingPoint.get();
    if (!printPaper || printing_ || !sheet || !templ || !exit) return;
    // During the slide the copy is not yet a child of the exit, which still looks free; this flag
    // keeps EveryFrame from acting on that.
    printing_ = true;
    TappableKit::SetColliderEnabled(&object(), false);
    if (AudioSource* noise = object().GetComponent<AudioSource>()) noise->Play();

    SceneObject& copy = ObjectCopier::Copy(*templ);
    const Vec3 at = exit->transform().position();
    copy.transform().SetPosition(at);
    copy.transform().SetRotation(0.f);
    copy.SetActive(true);

    Interactable* blank = sheet->GetComponent<Interactable>();
    if (blank) blank->isAllowToDrag = false;
    const Vec3 s = sheet->transform().localScale();
    TweenSystem::Scale(sheet, {s.x, 0.f, s.z}, GameManager::gameSpeed);

    // The callback runs later, when any of these objects may be gone, so it holds handles instead
    // of raw pointers.
    const Handle<PrinterScript> self(this);
    const Handle<SceneObject> sheetHandle(sheet), copyHandle(&copy), exitHandle(exit);
    // The target has z forced to 0: from an exit at (2, 3, -1) with offsets 0 and -1.5 the copy
    // ends at (2, 1.5, 0).
    TweenSystem::Move(&copy, {at.x + xOffset, at.y + yOffset, 0.f}, GameManager::gameSpeed)
        .OnComplete([self, sheetHandle, copyHandle, exitHandle] {
            PrinterScript* printer = self.get();
            if (!printer) return;
            if (AudioSource* noise = printer->object().GetComponent<AudioSource>()) noise->Stop();
            if (SceneObject* blankSheet = sheetHandle.get()) {
                if (Interactable* item = blankSheet->GetComponent<Interactable>()) {
                    item->ResetMe();
                    item->isAllowToDrag = true;
                }
                // Undoes the shrink, which took y to 0; each axis becomes 1, whatever scale the
                // blank had before.
                blankSheet->transform().SetLocalScale({1.f, 1.f, 1.f});
            }
            if (SceneObject* printed = copyHandle.get()) {
                TappableKit::SetColliderEnabled(printed, true);
                if (SpriteRenderer* r = printed->GetComponent<SpriteRenderer>())
                    r->maskInteraction = SpriteMaskInteraction::None;
                printed->transform().SetParent(exitHandle.get(), true);
            }
            printer->printing_ = false;
            // EveryFrame calls Arm only on a change, and the tap switched the collider off without
            // clearing this flag. Left true, it would hide the change from a printer that is ready
            // at the next check, and the collider would stay off.
            printer->printPaper = false;
        });
}

void PrinterScript::StopActivity() {
    CameraController::stop = false;
}

}  // namespace sv
