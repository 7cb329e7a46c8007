/*
 * Locks a scene's interactive things for a while and then gives them back as they were.
 * DisableInteractiveItems walks each list, notes the indices of entries that were already off and
 * switches all of them off; EnableInteractiveItems switches on only the entries not noted, then
 * empties the notes. The two must alternate: a second disable before the enable would find
 * everything off, note it as such, and the enable would then leave it off. Between the calls
 * HoldsDragOff tells whether an item is undraggable because of the lockout.
 */
#include "game/core/EnableDisableItems.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/SceneNames.h"
#include "game/core/Tappable.h"

namespace sv {

SV_REGISTER_COMPONENT(EnableDisableItems);
SV_REGISTER_PROGRAM_STATE(EnableDisableItems);

void EnableDisableItems::Reflect(TypeBuilder& t) {
    t.Field("tapObject", &EnableDisableItems::tapObject)
        .Field("tapObjectWhichAreFalse", &EnableDisableItems::tapObjectWhichAreFalse)
        .Field("dragObject", &EnableDisableItems::dragObject)
        .Field("dragObjectWhichAreFalse", &EnableDisableItems::dragObjectWhichAreFalse)
        .Field("characterObject", &EnableDisableItems::characterObject)
        .Field("characterObjectWhichAreFalse", &EnableDisableItems::characterObjectWhichAreFalse)
        .Field("lockers", &EnableDisableItems::lockers)
        .Field("lockersObjectWhichAreDisabled", &EnableDisableItems::lockersObjectWhichAreDisabled)
        .Field("buttons", &EnableDisableItems::buttons)
        .Field("buttonsWhichAreFalse", &EnableDisableItems::buttonsWhichAreFalse)
        .Field("uiImages", &EnableDisableItems::uiImages)
        .Field("uiImagesWhichAreFalse", &EnableDisableItems::uiImagesWhichAreFalse)
        .Field("hasCameraController", &EnableDisableItems::hasCameraController)
        .Field("disableMutliTouch", &EnableDisableItems::disableMutliTouch);
    t.Method("DisableInteractiveItems", &EnableDisableItems::DisableInteractiveItems)
        .Method("EnableInteractiveItems", &EnableDisableItems::EnableInteractiveItems);
}

ProgramState::Fields EnableDisableItems::ReadStatics() {
    return ProgramState::Fields{{"instance", Value(Handle<Component>(instance))}};
}

void EnableDisableItems::ResetStatics() {
    instance.reset();
}

void EnableDisableItems::AtCreation() {
    instance = this;
}

void EnableDisableItems::BeforeFirstFrame() {
    if (disableMutliTouch) Input::SetMultiTouchEnabled(false);
}

namespace {

// The locker component of `o`: the tappable that answers to the locker kind.
Component* LockerOf(const SceneObject& o) {
    // The match is on the kind a Tappable reports, not on its class, and a component about to be
    // destroyed is passed over.
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<Tappable*>(c.get());
            t && !t->destroyPending() && t->TapKindName() == EnableDisableItems::kLockerKind)
            return t;
    return nullptr;
}

// A rewarded-video offer's button: by the fixed name, or by the tag that lets each offer keep
// a name of its own (its store key), so that two offers never share one slot.
bool IsVideoButton(const SceneObject& o) {
    return o.name() == SceneNames::Object::kRewardedVideoButton ||
           o.CompareTag(SceneNames::Tag::kVideoAdButton);
}

bool Contains(const std::vector<int>& list, int i) {
    return std::find(list.begin(), list.end(), i) != list.end();
}

void SetImageColor(SceneObject& o, Color c) {
    if (UiImage* image = o.GetComponent<UiImage>()) image->color = c;
}

// Calls `fn(object, index)` for every listed object that still exists.
template <class Fn>
void ForEach(const std::vector<Handle<SceneObject>>& list, Fn fn) {
    // The index passed on is the place in the list, unchanged when other entries are gone. The
    // notes of what was off store these indices, so the lists must not be reordered during a
    // lockout.
    for (size_t i = 0; i < list.size(); ++i)
        if (SceneObject* o = list[i].get()) fn(*o, static_cast<int>(i));
}

}  // namespace

// True only when the lockout itself took the dragging away. With dragObject {A, B} and B already
// undraggable, the notes hold {1}: A gives true, B gives false, and outside a lockout both give
// false.
bool EnableDisableItems::HoldsDragOff(const SceneObject& item) const {
    if (!locked_) return false;
    auto holds = [&](const std::vector<Handle<SceneObject>>& list, const std::vector<int>& wereOff) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == &item && !Contains(wereOff, static_cast<int>(i))) return true;
        return false;
    };
    return holds(dragObject, dragObjectWhichAreFalse) || holds(characterObject, characterObjectWhichAreFalse);
}

void EnableDisableItems::DisableInteractiveItems() {
    locked_ = true;
    ForEach(tapObject, [&](SceneObject& o, int i) {
        Collider* c = o.GetComponent<Collider>();
        if (!c) return;
        // The state must be noted before it is changed, or every entry would count as already off.
        // An object listed twice is noted only at its second place, so its first place still
        // switches it on again.
        if (!c->enabled()) tapObjectWhichAreFalse.push_back(i);
        c->SetEnabled(false);
    });
    // Builds the callback shared by both drag lists; it holds a reference to the member list it
    // fills, so the notes outlive this call.
    auto lockDrag = [](std::vector<int>& wereOff) {
        return [&wereOff](SceneObject& o, int i) {
            Interactable* item = o.GetComponent<Interactable>();
            if (!item) return;
            if (!item->isAllowToDrag) wereOff.push_back(i);
            item->isAllowToDrag = false;
        };
    };
    ForEach(dragObject, lockDrag(dragObjectWhichAreFalse));
    ForEach(characterObject, lockDrag(characterObjectWhichAreFalse));
    ForEach(buttons, [&](SceneObject& o, int i) {
        UiButton* button = o.GetComponent<UiButton>();
        if (!button) return;
        // A video button already hidden (its offer was opened) counts as off: ending the
        // lockout must not bring an opened offer back.
        if (!button->interactable || (IsVideoButton(o) && !o.activeSelf())) buttonsWhichAreFalse.push_back(i);
        // With three buttons of which the second was not interactable, the notes hold {1}, and
        // ending the lockout revives entries 0 and 2.
        button->interactable = false;
        // A lock button sits on its item; it fades only when it is part of another button.
        const SceneObject* parent = o.transform().parent();
        if (!o.CompareTag(SceneNames::Tag::kLock) || (parent && parent->GetComponent<UiButton>()))
            SetImageColor(o, {1.f, 1.f, 1.f, 0.f});
        // Hiding comes last, since the test above reads the active flag to tell an opened offer
        // from one hidden by the lockout.
        if (IsVideoButton(o)) o.SetActive(false);
    });
    ForEach(lockers, [&](SceneObject& o, int i) {
        Component* locker = LockerOf(o);
        if (!locker) return;
        if (!locker->enabled()) lockersObjectWhichAreDisabled.push_back(i);
        locker->SetEnabled(false);
    });
    ForEach(uiImages, [&](SceneObject& o, int i) {
        // The object's own active flag is what gets noted, because that is the flag SetActive
        // changes here.
        if (!o.activeSelf()) uiImagesWhichAreFalse.push_back(i);
        o.SetActive(false);
    });
}

void EnableDisableItems::EnableInteractiveItems() {
    locked_ = false;
    ForEach(tapObject, [&](SceneObject& o, int i) {
        if (Contains(tapObjectWhichAreFalse, i)) return;
        if (Collider* c = o.GetComponent<Collider>()) c->SetEnabled(true);
    });
    auto unlockDrag = [](const std::vector<int>& wereOff) {
        return [&wereOff](SceneObject& o, int i) {
            if (Contains(wereOff, i)) return;
            if (Interactable* item = o.GetComponent<Interactable>()) item->isAllowToDrag = true;
        };
    };
    ForEach(dragObject, unlockDrag(dragObjectWhichAreFalse));
    ForEach(characterObject, unlockDrag(characterObjectWhichAreFalse));
    ForEach(buttons, [&](SceneObject& o, int i) {
        if (Contains(buttonsWhichAreFalse, i)) return;
        if (UiButton* button = o.GetComponent<UiButton>()) button->interactable = true;
        // The image goes to plain white; a tint it had before the lockout is not kept.
        SetImageColor(o, Color::White());
        if (IsVideoButton(o)) o.SetActive(true);
    });
    // Navigation buttons that were off before the lockout were faded too but skipped by the pass
    // above. This pass makes them visible again and leaves them not interactable.
    ForEach(buttons, [&](SceneObject& o, int) {
        if (o.CompareTag(SceneNames::Tag::kNaviButtons)) SetImageColor(o, Color::White());
    });
    ForEach(lockers, [&](SceneObject& o, int i) {
        if (Contains(lockersObjectWhichAreDisabled, i)) return;
        if (Component* locker = LockerOf(o)) locker->SetEnabled(true);
    });
    ForEach(uiImages, [&](SceneObject& o, int i) {
        if (!Contains(uiImagesWhichAreFalse, i)) o.SetActive(true);
    });
    // Notes left over from this lockout would keep their entries off after the next one as well.
    tapObjectWhichAreFalse.clear();
    dragObjectWhichAreFalse.clear();
    characterObjectWhichAreFalse.clear();
    buttonsWhichAreFalse.clear();
    lockersObjectWhichAreDisabled.clear();
    uiImagesWhichAreFalse.clear();
    // The disable step does not switch the pan component off; this makes sure it is on afterwards,
    // whatever its state was. The static hold `stop` is a separate switch and is not touched.
    if (hasCameraController)
        if (CameraController* pan = CameraController::instance.get()) pan->SetEnabled(true);
}

}  // namespace sv
