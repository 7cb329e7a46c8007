/*
 * Opens and closes a storage object and decides whether the items on its shelves can be dragged.
 * StartActivity checks the tap, sets currentState and calls OpenTheLocker or CloseTheLocker, which
 * change the look, the box collider and the shelf colliders. Dragging is switched separately by
 * SetShelfItemsDraggable: off at once through LockObjects, on through the delayed ActivateButtons.
 * OpenTheLocker and CloseTheLocker do not set currentState themselves, so calling one directly
 * leaves isOpen() as it was.
 */
#include "game/tappables/LockerObject.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/PlacingObjectData.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(LockerObject);

void LockerObject::Reflect(TypeBuilder& t) {
    t.EnumField("currentState", &LockerObject::currentState, {"open", "close"})
        .Field("arrayOfAreaUnderConsidration", &LockerObject::arrayOfAreaUnderConsidration)
        .Field("isToHideAlsoWhenClosed", &LockerObject::isToHideAlsoWhenClosed)
        .Field("openStateImage", &LockerObject::openStateImage)
        .Field("closeStateImage", &LockerObject::closeStateImage)
        .Field("openStateObject", &LockerObject::openStateObject)
        .Field("closeStateObject", &LockerObject::closeStateObject)
        .Field("behindObject", &LockerObject::behindObject)
        .Field("openOffset", &LockerObject::openOffset)
        .Field("openSize", &LockerObject::openSize)
        .Field("closeOffset", &LockerObject::closeOffset)
        .Field("closeSize", &LockerObject::closeSize)
        .Field("openingSound", &LockerObject::openingSound)
        .Field("closingSound", &LockerObject::closingSound);
    t.Method("OpenTheLocker", &LockerObject::OpenTheLocker)
        .Method("CloseTheLocker", &LockerObject::CloseTheLocker)
        .Method("LockObjects", &LockerObject::LockObjects)
        .Method("ActivateButtons", &LockerObject::ActivateButtons);
}

// Whatever state the scene data holds, the locker begins closed. CloseTheLocker locks the shelves
// again, which only repeats the same values. The collider of behindObject keeps its scene setting
// until the first accepted tap.
void LockerObject::BeforeFirstFrame() {
    LockObjects();
    currentState = lockerState::close;
    CloseTheLocker();
}

void LockerObject::StartActivity() {
    // A rejected tap returns before the camera hold, the sound and the state change, so it leaves
    // no trace.
    if (!enabled() || ItemMover::selectedItem || TappableKit::TapLandsOnUi()) return;
    CameraController::stop = true;
    const bool opening = currentState == lockerState::close;
    if (opening) {
        TappableKit::PlayEffect(openingSound);
        currentState = lockerState::open;
        OpenTheLocker();
    } else {
        TappableKit::PlayEffect(closingSound);
        currentState = lockerState::close;
        CloseTheLocker();
    }
    // The value of opening was taken before currentState changed, so it still names the action
    // just done: opening turns this collider off, closing turns it on.
    TappableKit::SetColliderEnabled(behindObject.get(), !opening);
}

void LockerObject::StopActivity() {
    CameraController::stop = false;
}

void LockerObject::OpenTheLocker() {
    if (SpriteRenderer* r = object().GetComponent<SpriteRenderer>()) {
        r->sprite = openStateImage;
        // Drawing order moves by one step per call, so opens and closes must alternate. The close
        // at start-up counts too: a renderer set to 5 in the scene is at 4 while closed and at 5
        // while open.
        r->sortingOrder += 1;
    } else {
        TappableKit::SetShown(closeStateObject.get(), false);
        TappableKit::SetShown(openStateObject.get(), true);
    }
    TappableKit::SetBox(&object(), openOffset, openSize);
    // The shelves are switched on right away in the loop below; only the dragging of their items
    // waits for this call.
    CallLater("ActivateButtons", 0.1f);
    for (auto& shelf : arrayOfAreaUnderConsidration)
        if (Collider* c = shelf.get()) {
            c->SetEnabled(true);
            if (isToHideAlsoWhenClosed) c->object().SetActive(true);
        }
}

void LockerObject::CloseTheLocker() {
    // Freeing the items is still pending when the child closes within 0.1 s of opening: it
    // would free them on the closed shelves.
    CancelCallsLater();
    LockObjects();
    if (SpriteRenderer* r = object().GetComponent<SpriteRenderer>()) {
        r->sprite = closeStateImage;
        r->sortingOrder -= 1;
    } else {
        TappableKit::SetShown(closeStateObject.get(), true);
        TappableKit::SetShown(openStateObject.get(), false);
    }
    TappableKit::SetBox(&object(), closeOffset, closeSize);
}

// Dragging is turned off for the items first, then each shelf loses its collider and, if so
// configured, is hidden. Running it on shelves that are already locked changes nothing.
void LockerObject::LockObjects() {
    SetShelfItemsDraggable(false);
    for (auto& shelf : arrayOfAreaUnderConsidration)
        if (Collider* c = shelf.get()) {
            c->SetEnabled(false);
            if (isToHideAlsoWhenClosed) c->object().SetActive(false);
        }
}

void LockerObject::ActivateButtons() {
    SetShelfItemsDraggable(true);
}

// A shelf with points holds its items below the points; one without holds them as its own
// children. A shelf whose collider or area is missing (reported by the content check) is
// skipped.
void LockerObject::SetShelfItemsDraggable(bool draggable) {
    for (auto& shelf : arrayOfAreaUnderConsidration) {
        Collider* c = shelf.get();
        if (!c) continue;
        SceneObject& o = c->object();
        const PlacingObjectData* area = o.GetComponent<PlacingObjectData>();
        if (!area) continue;
        if (!area->arrayOfPoints.empty()) {
            // The search can return the shelf's own Interactable, which is passed over so that the
            // shelf keeps its own drag setting.
            for (Interactable* item : o.GetComponentsInChildren<Interactable>(false))
                if (&item->object() != &o) item->isAllowToDrag = draggable;
        } else {
            // Only direct children are looked at here, so an Interactable nested deeper keeps its
            // setting.
            for (SceneObject* child : o.transform().children())
                if (Interactable* item = child->GetComponent<Interactable>()) item->isAllowToDrag = draggable;
        }
    }
}

}  // namespace sv
