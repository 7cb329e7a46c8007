/*
 * Switches a lock's item between its open and its locked state, choosing the steps by the
 * components and names the item has. Open runs each step that applies, while Relock greys the
 * sprites and then takes only the first branch that fits, so the two are not exact mirrors. Both
 * go through the same helpers, which do nothing when the object or component they need is absent.
 * ItemUnlockingScript calls Open for paid, stored and named unlocks, LockCharacter at scene start
 * and Relock after a refused payment.
 */
#include "game/economy/LockLooks.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/Interactable.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/Tappable.h"
#include "game/economy/ItemUnlockingScript.h"

namespace sv {

namespace {

constexpr std::string_view kCharacterKind = "CharacterManager";
// Compared with the whole object name, case included: an item renamed in the scene no longer gets
// its inner colliders switched on by Open.
constexpr std::string_view kSeesaw = "seesaw";
constexpr std::string_view kEggMachine = "EggMachine";

// Gives the first tappable of the locker kind and passes over one already waiting to be destroyed,
// which would be pointless to switch.
Component* LockerOf(const SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<Tappable*>(c.get());
            t && !t->destroyPending() && t->TapKindName() == EnableDisableItems::kLockerKind)
            return t;
    return nullptr;
}

// Null in gives null out, so calls can be nested: ChildOf(ChildOf(&item, 0), 1) is null when
// either level is missing, and EnableCollider accepts that.
SceneObject* ChildOf(const SceneObject* o, int index) {
    return o && index < o->transform().childCount() ? o->transform().child(index) : nullptr;
}

void EnableCollider(SceneObject* o, bool enabled) {
    if (!o) return;
    if (Collider* c = o->GetComponent<Collider>()) c->SetEnabled(enabled);
}

// Dragging on or off for good: a later reset of the item (the bin, a drop that fails)
// restores what is recorded here, so a paid item must not fall back to its locked start.
void SetDraggable(Interactable& i, bool draggable) {
    i.isAllowToDrag = draggable;
    i.InitialzeDrag();
}

void SetPointItemsDraggable(SceneObject& item, bool draggable) {
    const PlacingObjectData* area = item.GetComponent<PlacingObjectData>();
    if (!area) return;
    for (const Handle<SceneObject>& point : area->arrayOfPoints) {
        const SceneObject* p = point.get();
        // Only a point with exactly one child is handled; an empty point or one with several
        // children is left alone.
        if (!p || p->transform().childCount() != 1) continue;
        if (Interactable* i = p->transform().child(0)->GetComponent<Interactable>())
            SetDraggable(*i, draggable);
    }
}

// Colours only the active sprites. On a Relock, which has greyed all of them just before, the
// active ones end at the dimmed 0.5 with alpha 0.8, and the inactive ones keep the grey of about
// 0.78.
void SetCharacterOpen(SceneObject& character, bool open) {
    if (Interactable* self = character.GetComponent<Interactable>()) SetDraggable(*self, open);
    if (Animator* animator = character.GetComponent<Animator>()) animator->SetEnabled(open);
    for (Interactable* part : character.GetComponentsInChildren<Interactable>(false))
        SetDraggable(*part, open);
    LockLooks::SetSpriteColors(
        character, open ? ItemUnlockingScript::kOpenColor : ItemUnlockingScript::kLockedCharacterColor,
        false);
}

// The image is tinted only on an item that also has a UiButton; a plain picture keeps its colour.
void SetButton(SceneObject& item, bool open) {
    UiButton* button = item.GetComponent<UiButton>();
    if (!button) return;
    if (UiImage* image = item.GetComponent<UiImage>())
        image->color = open ? ItemUnlockingScript::kOpenColor : ItemUnlockingScript::kLockedGrey;
    button->interactable = open;
}

}  // namespace

bool LockLooks::IsCharacter(const SceneObject& item) {
    for (const auto& c : item.components())
        if (c && !c->destroyPending() && c->typeName() == kCharacterKind) return true;
    return false;
}

void LockLooks::SetSpriteColors(SceneObject& item, Color color, bool includeInactive) {
    for (SpriteRenderer* r : item.GetComponentsInChildren<SpriteRenderer>(includeInactive)) r->color = color;
}

// The steps do not exclude each other, because an item can have points, a collider and a button at
// once, and Relock may have closed any one of them.
void LockLooks::Open(SceneObject& item) {
    SetSpriteColors(item, ItemUnlockingScript::kOpenColor, true);
    if (item.name() == kSeesaw) {
        EnableCollider(ChildOf(ChildOf(&item, 0), 0), true);
        EnableCollider(ChildOf(ChildOf(&item, 0), 1), true);
    }
    // The two inner colliders sit at different depths here: one on the first child of child 0, the
    // other on child 1 itself.
    if (item.name() == kEggMachine) {
        EnableCollider(ChildOf(ChildOf(&item, 0), 0), true);
        EnableCollider(ChildOf(&item, 1), true);
    }
    SetPointItemsDraggable(item, true);
    EnableCollider(&item, true);
    if (IsCharacter(item)) SetCharacterOpen(item, true);
    if (Interactable* i = item.GetComponent<Interactable>()) SetDraggable(*i, true);
    SetButton(item, true);
    if (Component* locker = LockerOf(item)) locker->SetEnabled(true);
}

void LockLooks::LockCharacter(SceneObject& character) {
    SetCharacterOpen(character, false);
}

// The order of the branches decides what is closed. An item with a collider and an Interactable
// loses its collider and keeps its drag setting; one with PlacingObjectData has the items on its
// points locked and keeps its own collider on. Moving a branch changes which part of such items is
// closed.
void LockLooks::Relock(SceneObject& item) {
    SetSpriteColors(item, ItemUnlockingScript::kLockedGrey, true);
    if (IsCharacter(item)) {
        SetCharacterOpen(item, false);
    } else if (item.GetComponent<PlacingObjectData>()) {
        SetPointItemsDraggable(item, false);
    } else if (item.GetComponent<Collider>()) {
        EnableCollider(&item, false);
    } else if (item.GetComponent<UiButton>()) {
        SetButton(item, false);
    } else if (Component* locker = LockerOf(item)) {
        locker->SetEnabled(false);
    } else if (Interactable* i = item.GetComponent<Interactable>()) {
        SetDraggable(*i, false);
    }
}

}  // namespace sv
