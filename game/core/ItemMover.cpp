#include "game/core/ItemMover.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/CameraController.h"
#include "game/core/CharacterBarLink.h"
#include "game/core/Interactable.h"
#include "game/core/MainScript.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SceneNames.h"
#include "game/core/SortOrderScript.h"
#include "game/core/SoundManager.h"
#include "game/core/Tappable.h"

namespace sv {

SV_REGISTER_COMPONENT(ItemMover).OnePerScene().NeedsInScene<MainScript>().NeedsMainCamera();
SV_REGISTER_PROGRAM_STATE(ItemMover);

const std::array<ItemMover::TapKind, 24> ItemMover::kTapOrder = {{
    {"StateChangerObject", true},
    {"SwitcherObject", true},
    {"LockerObject", true},
    {"GoToNewSceneScript", false},
    {"LockScript", false},
    {"ClosetTapScript", false},
    {"DoorBell", true},
    {"SingleAnimationScript", true},
    {"DoorScript", true},
    {"ClockScript", true},
    {"CurtainTapScript", true},
    {"ShuterTap", true},
    {"LoopAnimationBtn", true},
    {"CurtainButtonTapScript", true},
    {"SingleCurtainButtonTapScript", true},
    {"ACScript", true},
    {"ExhaustScript", true},
    {"MaleClothesChangingScript", true},
    {"FemaleClothesChangingScript", true},
    {"ShowerScript", true},
    {"CordLightScript", true},
    {"PrinterScript", true},
    {"PrintedPaperScript", true},
    {"PressAndHoldScript", true},
}};

const std::array<std::string_view, 23> ItemMover::kStopOrder = {
    "StateChangerObject",
    "SwitcherObject",
    "LockerObject",
    "DoorBell",
    "DoorScript",
    "SingleAnimationScript",
    "LockScript",
    "ClosetTapScript",
    "PrinterScript",
    "PrintedPaperScript",
    "ClockScript",
    "CurtainTapScript",
    "CurtainButtonTapScript",
    "SingleCurtainButtonTapScript",
    "ShuterTap",
    "LoopAnimationBtn",
    "ACScript",
    "ExhaustScript",
    "MaleClothesChangingScript",
    "FemaleClothesChangingScript",
    "ShowerScript",
    "CordLightScript",
    "PressAndHoldScript",
};

void ItemMover::Reflect(TypeBuilder& t) {
    t.Field("BottomYLimit", &ItemMover::BottomYLimit)
        .Field("minScaling", &ItemMover::minScaling)
        .Field("maxScaling", &ItemMover::maxScaling)
        .Field("myCamera", &ItemMover::myCamera)
        .Field("stop", &ItemMover::stop)
        .Field("tappedItem", &ItemMover::tappedItem)
        .Field("offset", &ItemMover::offset)
        .Field("screenMaxHeight", &ItemMover::screenMaxHeight);
    t.Method("OnTouchMoved", &ItemMover::OnTouchMoved).Method("OnTouchEnded", &ItemMover::OnTouchEnded);
}

ProgramState::Fields ItemMover::ReadStatics() {
    return ProgramState::Fields{{"instance", Value(Handle<Component>(instance))},
                                {"selectedItem", selectedItem},
                                {"previousPosition", previousPosition}};
}

void ItemMover::ResetStatics() {
    instance.reset();
    selectedItem.reset();
    previousPosition = {};
}

// ---------------------------------------------------------------- lifecycle

void ItemMover::AtCreation() {
    instance = this;
}

void ItemMover::WhenEnabled() {
    MainScript::OnMouseDown.Add(this, [this](Vec3 p) { OnTouchBegin(p); });
    MainScript::OnMouseMoved.Add(this, [this] { OnTouchMoved(); });
    MainScript::OnMouseEnded.Add(this, [this] { OnTouchEnded(); });
}

void ItemMover::WhenDisabled() {
    MainScript::OnMouseDown.Remove(this);
    MainScript::OnMouseMoved.Remove(this);
    MainScript::OnMouseEnded.Remove(this);
}

void ItemMover::BeforeFirstFrame() {
    myCamera = Camera::main();
    screenMaxHeight = MainScript::maxHeightFromCenter;
}

Camera* ItemMover::CameraInUse() {
    if (!myCamera) myCamera = Camera::main();
    return myCamera.get();
}

// ---------------------------------------------------------------- helpers

namespace {

// Every collider of a placement area in the item (inactive ones included) on or off.
void SetOwnAreasEnabled(SceneObject& item, bool enabled) {
    for (PlacingObjectData* area : item.GetComponentsInChildren<PlacingObjectData>(true))
        if (Collider* c = area->object().GetComponent<Collider>()) c->SetEnabled(enabled);
}

// Plays the state named like the first clip of the animator's controller.
void PlayFirstClip(Animator& animator) {
    if (!animator.controller) return;
    for (const AnimatorState& s : animator.controller->states())
        if (s.clip) return animator.Play(s.clip->name());
}

void PlayEffect(const std::shared_ptr<const AudioClip>& clip) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(clip);
}

}  // namespace

Tappable* ItemMover::TappableOf(SceneObject& object, const TapKind** row) {
    Tappable* best = nullptr;
    size_t bestRow = kTapOrder.size();
    for (const auto& c : object.components()) {
        auto* tappable = ComponentCast<Tappable>(c.get());
        if (!tappable || tappable->destroyPending()) continue;
        const std::string_view name = tappable->TapKindName();
        for (size_t i = 0; i < bestRow; ++i)
            if (kTapOrder[i].name == name) {
                best = tappable;
                bestRow = i;
                break;
            }
    }
    if (row) *row = best ? &kTapOrder[bestRow] : nullptr;
    return best;
}

Tappable* ItemMover::StopTargetOf(SceneObject& object) {
    for (std::string_view kind : kStopOrder)
        for (const auto& c : object.components())
            if (auto* tappable = ComponentCast<Tappable>(c.get());
                tappable && !tappable->destroyPending() && tappable->TapKindName() == kind)
                return tappable;
    return nullptr;
}

void ItemMover::ChangeMyScaleAccordingToWorld(Transform& objectToScale) {
    // The scale is absolute: it replaces the item's own.
    const float t = std::clamp(objectToScale.position().y / BottomYLimit, 0.f, 1.f);
    const float s = minScaling + (maxScaling - minScaling) * t;
    objectToScale.SetLocalScale({s, s, s});
}

// ---------------------------------------------------------------- touch begin

void ItemMover::OnTouchBegin(Vec3 mosPos) {
    // A touch the system took away (cancelled) never ends: the activity it started on a
    // tappable would run on, holding the camera pan, until some later touch happened to end
    // without a drag. A new touch means that one is over.
    if (SceneObject* held = tappedItem.get())
        if (Tappable* tappable = StopTargetOf(*held)) tappable->StopActivity();
    tappedItem.reset();
    Camera* camera = CameraInUse();
    if (!camera) return;
    const Vec2 point = camera->ScreenToWorld(Vec3(mosPos.x, mosPos.y, 0.f)).xy();
    if (stop) return;

    // The topmost touchable object: only objects with a SortOrderScript count, the largest
    // highest sorting order wins, and among equals the first collider in query order.
    SceneObject* chosen = nullptr;
    int best = -100;
    for (Collider* c : Physics::OverlapCircle(point, 0.1f)) {
        SceneObject& o = c->object();
        const SortOrderScript* marker = o.GetComponent<SortOrderScript>();
        if (!marker) continue;
        if (const int order = marker->GetHighestSortingOrder(); order > best) {
            best = order;
            chosen = &o;
        }
    }
    if (!chosen) return;

    const TapKind* row = nullptr;
    if (Tappable* tappable = TappableOf(*chosen, &row)) {
        tappable->StartActivity();
        if (row->remembered) tappedItem = chosen;
        OnTapStarted.Raise(*chosen);
        return;
    }
    StartDrag(*chosen);
}

void ItemMover::StartDrag(SceneObject& item) {
    Interactable* interactable = item.GetComponent<Interactable>();
    if (!interactable || !interactable->isAllowToDrag) return;

    if (interactable->tappingSound) PlayEffect(interactable->tappingSound);
    if (interactable->loopingSound)
        if (SoundManager* sound = SoundManager::instance.get()) sound->PlayLoop(interactable->loopingSound);
    CameraController::stop = true;
    stop = true;
    letGo_ = false;
    selectedItem = &item;

    Transform& tf = item.transform();
    tf.SetParent(nullptr, true);
    // A fly-in, fall or rise still running never completes once the item is taken again.
    // Nothing plays such a tween again, so it goes: paused and kept, it would stay for the
    // rest of the scene, stepped every frame, one more each time a moving item is caught.
    TweenSystem::Kill(&item);
    tf.SetLocalRotation(interactable->originalRotation);
    previousPosition = tf.position();
    interactable->dragStartPosition = previousPosition;
    interactable->OnTouchDown.Raise();

    for (SpriteRenderer* r : item.GetComponentsInChildren<SpriteRenderer>(false))
        r->SetSortingLayerName(SceneNames::SortingLayer::kDragLayer);
    if (LineRenderer* line = interactable->DragLine())
        line->SetSortingLayerName(SceneNames::SortingLayer::kDragLayer);
    for (ParticleSystem* p : item.GetComponentsInChildren<ParticleSystem>(false))
        p->SetSortingLayerName(SceneNames::SortingLayer::kDragLayer);

    const Vec2 pointer = Input::pointerPosition();
    if (Camera* camera = CameraInUse())
        offset = tf.position() - camera->ScreenToWorld(Vec3(pointer.x, pointer.y, 0.f));

    // The item cannot be dropped onto its own areas.
    SetOwnAreasEnabled(item, false);

    Animator* animator = item.GetComponent<Animator>();
    if (interactable->isAllowToChangeAnimation && animator) {
        animator->SetEnabled(true);
        PlayFirstClip(*animator);
    }
    interactable->StopLoopSound();

    if (SceneObject* last = interactable->lastInteractedWithObject.get()) {
        // Taking an item off an area starts the area's own animation again. Without an
        // animator there, nothing happens and the reference stays.
        if (Animator* areaAnimator = last->GetComponent<Animator>()) {
            PlayFirstClip(*areaAnimator);
            if (Interactable* other = last->GetComponent<Interactable>())
                other->isAllowToChangeAnimation = true;
            if (PlacingObjectData* area = last->GetComponent<PlacingObjectData>()) area->StopLoopSound();
            interactable->lastInteractedWithObject.reset();
        }
    }

    if (item.CompareTag(SceneNames::Tag::kCharacter)) {
        // A carried character keeps its hand and face areas and its draggable parts.
        for (Interactable* part : item.GetComponentsInChildren<Interactable>(true))
            part->isAllowToDrag = true;
        SetOwnAreasEnabled(item, true);
    }
    if (item.CompareTag(SceneNames::Tag::kWaterPot))
        if (animator) animator->SetEnabled(false);
}

// ---------------------------------------------------------------- touch moved

void ItemMover::OnTouchMoved() {
    SceneObject* item = selectedItem.get();
    if (!item || letGo_) return;
    Camera* camera = CameraInUse();
    if (!camera) return;
    const Vec2 pointer = Input::pointerPosition();
    Vec3 target = camera->ScreenToWorld(Vec3(pointer.x, pointer.y, 0.f)) + offset;
    const float cameraY = camera->position().y;
    target.y = std::clamp(target.y, cameraY - screenMaxHeight, cameraY + screenMaxHeight);
    // A finger cannot leave a touch screen, but a mouse held down can leave the window far
    // past the scene's edge; a prop let go there would lie where no pan of the camera shows
    // it. It stays over the background, as it stays within the band. Below the background
    // (the band reaches there while the character bar is open) only characters go: a prop let
    // go there over the floor's edge would lie under the bar, outside the scene.
    if (const MainScript* main = MainScript::instance.get())
        if (const SceneObject* bg = main->bgTransform.get())
            if (const SpriteRenderer* sprite = bg->GetComponent<SpriteRenderer>()) {
                const AxisBox scene = sprite->bounds();
                target.x = std::clamp(target.x, scene.min.x, scene.max.x);
                if (!item->CompareTag(SceneNames::Tag::kCharacter))
                    target.y = std::clamp(target.y, scene.min.y, scene.max.y);
            }
    if (const Interactable* interactable = item->GetComponent<Interactable>())
        target = interactable->LimitDragTarget(target);
    item->transform().SetPosition(target);
    ChangeMyScaleAccordingToWorld(item->transform());

    if (item->CompareTag(SceneNames::Tag::kCharacter))
        if (CharacterBarLink* bar = CharacterBarLink::current.get()) bar->CharacterDragMoved();
}

// ---------------------------------------------------------------- touch ended

// The drag started the item's looping sound on the loop channel; letting go ends it, unless
// something else has taken the channel since.
void ItemMover::StopDragLoop(SceneObject& item) {
    const Interactable* interactable = item.GetComponent<Interactable>();
    SoundManager* sound = SoundManager::instance.get();
    if (!interactable || !interactable->loopingSound || !sound) return;
    if (const AudioSource* loop = sound->loopSource.get(); loop && loop->clip == interactable->loopingSound)
        sound->StopLoop();
}

void ItemMover::OnTouchEnded() {
    SceneObject* item = selectedItem.get();
    if (!item) {
        if (SceneObject* tapped = tappedItem.get()) {
            if (Tappable* tappable = StopTargetOf(*tapped)) tappable->StopActivity();
        }
        tappedItem.reset();
    } else {
        letGo_ = true;
        StopDragLoop(*item);
        if (!item->CompareTag(SceneNames::Tag::kCharacter))
            if (Animator* animator = item->GetComponent<Animator>()) {
                animator->Rebind();
                animator->SetEnabled(false);
            }
    }
    StartSequence(EndOfDrag());
}

Sequence ItemMover::EndOfDrag() {
    co_await Wait(0.05);
    if (SceneObject* item = selectedItem.get()) {
        Interactable* interactable = item->GetComponent<Interactable>();
        selectedItem.reset();
        if (interactable) {
            interactable->EndAction();
            interactable->InteractedWith();
        }
        SetOwnAreasEnabled(*item, true);
    }
    // Whatever the drop did, the controller is never left blocked.
    CameraController::stop = false;
    stop = false;
    letGo_ = false;
}

}  // namespace sv
