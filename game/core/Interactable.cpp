#include "game/core/Interactable.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiCanvas.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SceneNames.h"
#include "game/core/SortOrderManager.h"
#include "game/core/SortOrderScript.h"
#include "game/core/SoundManager.h"

namespace sv {

SV_REGISTER_COMPONENT(Interactable).NeedsInScene<SortOrderManager>();

void Interactable::Reflect(TypeBuilder& t) {
    t.Field("arrayOfAreasToCollideWith", &Interactable::arrayOfAreasToCollideWith)
        .Field("isAllowToDrag", &Interactable::isAllowToDrag)
        .Field("isCheckDownwards", &Interactable::isCheckDownwards)
        .Field("isAllowToChangeAnimation", &Interactable::isAllowToChangeAnimation)
        .Field("animationToTrigger", &Interactable::animationToTrigger)
        .Field("tappingSound", &Interactable::tappingSound)
        .Field("loopingSound", &Interactable::loopingSound)
        .Field("arrayOfObjectPlacedSounds", &Interactable::arrayOfObjectPlacedSounds)
        .Field("isLoopType", &Interactable::isLoopType)
        .Field("ClipVolume", &Interactable::ClipVolume)
        .Field("myAudioSource", &Interactable::myAudioSource)
        .Field("originalScale", &Interactable::originalScale)
        .Field("originalPosition", &Interactable::originalPosition)
        .Field("originalRotation", &Interactable::originalRotation)
        .Field("initParent", &Interactable::initParent)
        .Field("initSortingOrder", &Interactable::initSortingOrder)
        .Field("initAllowToDrag", &Interactable::initAllowToDrag)
        .Field("initIsOnGround", &Interactable::initIsOnGround)
        .Field("initSortingLayer", &Interactable::initSortingLayer)
        .Field("DetectOnlyGroundWithinSomething", &Interactable::DetectOnlyGroundWithinSomething)
        .Field("DetectOnlyGroundWithinNothing", &Interactable::DetectOnlyGroundWithinNothing)
        .Field("isOnGround", &Interactable::isOnGround)
        .Field("lastInteractedWithObject", &Interactable::lastInteractedWithObject)
        .Field("boundsArea", &Interactable::boundsArea)
        .Field("screenHeightFromCenter", &Interactable::screenHeightFromCenter)
        .Field("dragStartPosition", &Interactable::dragStartPosition);
    t.Method("InteractedWith", &Interactable::InteractedWith)
        .Method("ResetMe", &Interactable::ResetMe)
        .Method("StartAction", &Interactable::StartAction)
        .Method("EndAction", &Interactable::EndAction)
        .Method("ChangeMySortingOrderAccordingToWorld", &Interactable::ChangeMySortingOrderAccordingToWorld)
        .Method("DetectNearestGround", &Interactable::DetectNearestGround)
        .Method("DetectNearestCeiling", &Interactable::DetectNearestCeiling)
        .Method("PlayLoopSound", &Interactable::PlayLoopSound)
        .Method("StopLoopSound", &Interactable::StopLoopSound)
        .Method("InitialzeDrag", &Interactable::InitialzeDrag)
        .Method("InitialzeTransform", &Interactable::InitialzeTransform)
        .Method("ResetTransform", &Interactable::ResetTransform);
}

// ---------------------------------------------------------------- lifecycle

void Interactable::AtCreation() {
    originalScale = transform().localScale();
    originalPosition = transform().localPosition();
    initIsOnGround = isOnGround;
    initAllowToDrag = isAllowToDrag;
    // An item shown for the first time while a lockout holds it keeps the scene's own drag
    // switch, the one the lockout gives back, not the lockout's momentary off: a later reset
    // would otherwise leave it undraggable for good.
    if (const EnableDisableItems* lockout = EnableDisableItems::instance.get();
        lockout && lockout->HoldsDragOff(object()))
        initAllowToDrag = true;
    initSortingOrder = 0;
    initSortingLayer = SceneNames::SortingLayer::kDefault;
    if (const int layer = PhysicsLayers::IndexOf(SceneNames::PhysicsLayer::kInteractableObject); layer >= 0)
        object().SetLayer(layer);
}

void Interactable::BeforeFirstFrame() {
    initParent = transform().parent();
    originalRotation = transform().localRotation();
    screenHeightFromCenter = static_cast<float>(Screen::height()) * 0.5f;
    dragStartPosition = transform().position();
    initSortingOrder = GetLowesetSortingOrder();
    if (const auto* own = object().GetComponent<SpriteRenderer>()) initSortingLayer = own->sortingLayerName();
    // The drop queries a circle a quarter as wide as the item's first visible sprite.
    if (const auto* first = object().GetComponentInChildren<SpriteRenderer>(false))
        boundsArea = first->bounds().size().x;
    if (isLoopType) {
        AudioSource& source = object().AddComponent<AudioSource>();
        source.playOnStart = false;
        source.loop = true;
        source.volume = ClipVolume;
        myAudioSource = &source;
    }
    if (isOnGround) ChangeMySortingOrderAccordingToWorld();
}

// ---------------------------------------------------------------- events

void Interactable::StartAction() {
    OnTouchDown.Raise();
}

void Interactable::EndAction() {
    OnTouchEnded.Raise();
}

// ---------------------------------------------------------------- sorting

int Interactable::GetLowesetSortingOrder() const {
    return SortOrderScript::LowestSortingOrderOf(object());
}

int Interactable::GetHighestSortingOrder() const {
    return SortOrderScript::HighestSortingOrderOf(object());
}

void Interactable::ChangeMySortingOrderAccordingToPlace(int l, std::string_view sortingOrderLayer) {
    const int d = l - GetLowesetSortingOrder();
    for (SpriteRenderer* r : object().GetComponentsInChildren<SpriteRenderer>(true)) {
        r->SetSortingLayerName(sortingOrderLayer);
        r->sortingOrder += d;
    }
    for (UiCanvas* c : object().GetComponentsInChildren<UiCanvas>(true)) {
        c->SetSortingLayerName(sortingOrderLayer);
        c->sortingOrder += d;
    }
    for (ParticleSystem* p : object().GetComponentsInChildren<ParticleSystem>(false)) {
        p->SetSortingLayerName(sortingOrderLayer);
        p->sortingOrder += d;
    }
}

void Interactable::ChangeMySortingOrderAccordingToWorld() {
    const float y = transform().position().y;
    const int base = HeightSortingBase();
    // Both conversions truncate toward zero; the order depends on the screen's pixel height.
    const int order = base + std::abs(static_cast<int>(screenHeightFromCenter) - static_cast<int>(y * 10.f));
    ChangeMySortingOrderAccordingToPlace(order, SceneNames::SortingLayer::kDefaultLayer);
    if (isOnGround)
        if (SortOrderManager* manager = SortOrderManager::OnMainCamera()) manager->SortItems();
}

namespace {
// Active as far as the item itself goes: the renderer's object and each one up to the item
// are switched on. An item that arrives while something above it is hidden (a closed
// locker's shelf) still has its shown parts moved, so none stays on "Drag_Layer".
bool ActiveWithin(const Component& c, const SceneObject& item) {
    for (const SceneObject* o = &c.object(); o; o = o->transform().parent()) {
        if (!o->activeSelf()) return false;
        if (o == &item) return true;
    }
    return true;
}
}  // namespace

void Interactable::SetActiveRenderersLayer(std::string_view layer) {
    // The same renderers a pick-up puts on "Drag_Layer", so none stays there once it rests.
    for (SpriteRenderer* r : object().GetComponentsInChildren<SpriteRenderer>(true))
        if (ActiveWithin(*r, object())) r->SetSortingLayerName(layer);
    for (ParticleSystem* p : object().GetComponentsInChildren<ParticleSystem>(true))
        if (ActiveWithin(*p, object())) p->SetSortingLayerName(layer);
}

// ---------------------------------------------------------------- sounds

namespace {

std::shared_ptr<const AudioClip> AnyOf(const std::vector<std::shared_ptr<const AudioClip>>& clips) {
    return clips[static_cast<size_t>(Random::Below(static_cast<int>(clips.size())))];
}

void PlayAsEffect(std::shared_ptr<const AudioClip> clip) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(std::move(clip));
}

}  // namespace

void Interactable::PlayARandomPlaceOrItemSound(const std::vector<std::shared_ptr<const AudioClip>>& PODSounds,
                                               bool isLoop, AudioSource* mySource) {
    // The area's sounds win over the item's own.
    if (!PODSounds.empty()) {
        auto clip = AnyOf(PODSounds);
        if (!isLoop) return PlayAsEffect(std::move(clip));
        if (mySource) {
            mySource->clip = std::move(clip);
            mySource->Play();
        }
        return;
    }
    if (arrayOfObjectPlacedSounds.empty()) return;
    if (isLoopType) return PlayLoopSound();
    PlayAsEffect(AnyOf(arrayOfObjectPlacedSounds));
}

void Interactable::PlayLoopSound() {
    AudioSource* source = myAudioSource.get();
    if (!source || arrayOfObjectPlacedSounds.empty()) return;
    source->clip = AnyOf(arrayOfObjectPlacedSounds);
    source->Play();
}

void Interactable::StopLoopSound() {
    AudioSource* source = myAudioSource.get();
    if (!source) return;
    source->Stop();
    source->clip.reset();
}

// ---------------------------------------------------------------- helpers for others

void Interactable::InitialzeDrag() {
    initAllowToDrag = isAllowToDrag;
}

void Interactable::InitialzeTransform() {
    originalPosition = transform().position();
}

void Interactable::ResetTransform() {
    initParent.reset();
    initIsOnGround = isOnGround;
}

// ---------------------------------------------------------------- reset

namespace {
// True when `parent` is an area that swallows items, or one of its points.
bool InConsumingArea(SceneObject* parent) {
    auto consumes = [](SceneObject* o) {
        const PlacingObjectData* area = o ? o->GetComponent<PlacingObjectData>() : nullptr;
        return area && area->isTouchedObjectReset;
    };
    return consumes(parent) || (parent && consumes(parent->transform().parent()));
}
}  // namespace

void Interactable::ResetMe() {
    // Cases 4 drop the item again, and a drop that finds nothing resets it: a reset reached
    // from its own drop stops there instead of going round for ever.
    if (resetDepth_ > 0) {
        Log::Write("Reset of " + object().name() + " found no place to rest; it stays where it is");
        return;
    }
    ++resetDepth_;
    Transform& tf = transform();
    SceneObject* start = initParent.get();
    SceneObject* startParent = start ? start->transform().parent() : nullptr;
    PlacingObjectData* startArea = start ? start->GetComponent<PlacingObjectData>() : nullptr;
    PlacingObjectData* parentArea = startParent ? startParent->GetComponent<PlacingObjectData>() : nullptr;

    // Settles the item on an area as case 2 and the free-point branch of case 4 do.
    auto onArea = [&](PlacingObjectData& area) {
        const int order = area.getSortingOrderToPlace();
        ChangeMySortingOrderAccordingToPlace(order, initSortingLayer);
        if (area.sortObjectAccordingToPlace) area.SortItemsAccordingToPlacingObject();
        SetActiveRenderersLayer(initSortingLayer);
        isOnGround = initIsOnGround;
    };

    if (!start) {
        // Case 1: no start parent (or it is gone).
        if (object().CompareTag(SceneNames::Tag::kBalloon)) {
            // A balloon swallowed by the bin is still the child of the bin's point: leave it,
            // or the point stays taken and the next prop dropped there falls to the floor.
            if (tf.parent()) tf.SetParent(nullptr, true);
            tf.SetLocalScale(originalScale);
            // Its own drag start: the controller's previousPosition is that of the last drag
            // of any item, another one if a prop was picked up while the bin held the balloon.
            tf.SetPosition(dragStartPosition);
        } else {
            tf.SetParent(nullptr);
            tf.SetLocalScale(originalScale);
            tf.SetLocalPosition(originalPosition);
        }
        tf.SetRotation(originalRotation);
        isOnGround = initIsOnGround;
        ChangeMySortingOrderAccordingToPlace(initSortingOrder, initSortingLayer);
    } else if (startArea) {
        // Case 2: it started on an area without points.
        tf.SetParent(start, false);
        tf.SetLocalScale(originalScale);
        tf.SetLocalPosition(originalPosition);
        tf.SetRotation(originalRotation);
        Log::Write("Resetting Item " + start->name());
        onArea(*startArea);
    } else if (!startParent) {
        // Case 3: its start parent is a root.
        tf.SetParent(start, false);
        tf.SetLocalScale(originalScale);
        tf.SetLocalPosition(originalPosition);
        tf.SetRotation(originalRotation);
        isOnGround = initIsOnGround;
        ChangeMySortingOrderAccordingToPlace(initSortingOrder, initSortingLayer);
    } else if (parentArea) {
        // Case 4, on an area's point: the first free point in priority order takes it.
        SceneObject* last = nullptr;
        bool placed = false;
        for (const Handle<SceneObject>& p : parentArea->arrayOfPoints) {
            SceneObject* point = p.get();
            if (!point) continue;
            last = point;
            if (point->transform().childCount() > 0) continue;
            tf.SetParent(point, false);
            tf.SetLocalScale(originalScale);
            tf.SetLocalPosition({});
            tf.SetRotation(originalRotation);
            Log::Write(std::to_string(parentArea->getSortingOrderToPlace()) + " " + initSortingLayer);
            onArea(*parentArea);
            placed = true;
            break;
        }
        if (!placed) {
            // Every point is taken: drop it at the last point as if let go there.
            if (tf.parent()) tf.SetParent(nullptr);
            tf.SetLocalScale(originalScale);
            if (last) tf.SetPosition(last->transform().position());
            tf.SetRotation(originalRotation);
            InteractedWith();
        }
    } else {
        // Case 4, below some other object. An item swallowed by the bin goes back below
        // its start parent, not below the bin's point that still holds it.
        if (InConsumingArea(tf.parent())) tf.SetParent(start, false);
        tf.SetLocalScale(originalScale);
        tf.SetLocalPosition({0.f, -0.5f, 0.f});
        tf.SetRotation(originalRotation);
        isOnGround = initIsOnGround;
        InteractedWith();
    }
    isAllowToDrag = initAllowToDrag;
    if (isOnGround) ChangeMySortingOrderAccordingToWorld();
    --resetDepth_;
    OnReturnedHome.Raise();
}

}  // namespace sv
