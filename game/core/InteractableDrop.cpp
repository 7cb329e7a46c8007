// The drop of an item (Interactable::InteractedWith) and its settling on ground and ceiling.
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Interactable.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SceneNames.h"
#include "game/core/SortOrderManager.h"

namespace sv {

namespace {

constexpr float kFlyInSeconds = 0.25f;
constexpr float kFallSeconds = 0.5f;
constexpr int kCeilingOrder = 50;

// The enabled placement area on the object of `c`, or null. An area whose component is
// disabled is ignored, and its collider does not count as ground or ceiling either.
PlacingObjectData* AreaOf(const Collider& c, bool& hasArea) {
    PlacingObjectData* area = c.object().GetComponent<PlacingObjectData>();
    hasArea = area != nullptr;
    return area && area->enabled() ? area : nullptr;
}

void PlayClipState(SceneObject& o, const std::shared_ptr<const AnimationClip>& clip) {
    if (!clip) return;
    if (Animator* a = o.GetComponent<Animator>()) a->Play(clip->name());
}

void SetCharacterAnimator(PlacingObjectData& area, bool enabled) {
    if (SceneObject* character = area.characterObject.get())
        if (Animator* a = character->GetComponent<Animator>()) a->SetEnabled(enabled);
}

void SortGroundItems() {
    if (SortOrderManager* manager = SortOrderManager::OnMainCamera()) manager->SortItems();
}

}  // namespace

// ---------------------------------------------------------------- choosing the point

int Interactable::FindNearestAvailableChildPointInArea(int Index) {
    if (Index < 0 || Index >= static_cast<int>(arrayOfAreasToCollideWith.size())) return -1;
    const Collider* collider = arrayOfAreasToCollideWith[static_cast<size_t>(Index)].get();
    PlacingObjectData* area = collider ? collider->object().GetComponent<PlacingObjectData>() : nullptr;
    if (!area || area->arrayOfPoints.empty()) return -1;

    const Vec3 p = transform().position();
    const SceneObject* parent = transform().parent();
    auto score = [&](const Handle<SceneObject>& h) -> float {
        const SceneObject* point = h.get();
        if (!point) return 0.f;
        if (point->transform().childCount() == 0) return Vec3::Distance(p, point->transform().position());
        if (!parent) return 100.f;
        return parent == point ? -1.f : 0.f;
    };
    // During a drop the item has no parent, so taken points score 100 and -1 means all are.
    float best = score(area->arrayOfPoints[0]);
    int result = best == 100.f ? -1 : 0;
    for (size_t i = 1; i < area->arrayOfPoints.size(); ++i) {
        const float s = score(area->arrayOfPoints[i]);
        if (s < best) {  // equal scores keep the earlier point
            best = s;
            result = static_cast<int>(i);
        }
    }
    return result;
}

// ---------------------------------------------------------------- the drop

bool Interactable::TryArea(Collider& hit, PlacingObjectData& area, bool fromAbove, bool balloon,
                           std::string_view log) {
    for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
        if (arrayOfAreasToCollideWith[k].get() != &hit) continue;  // the same collider, not an equal one
        Log::Write(log);
        // The item leaves the ground only for an area that takes it: a full one is skipped, and
        // an item resting on a ground hit found earlier in the same query stays on the ground.
        if (area.arrayOfPoints.empty()) {
            isOnGround = false;
            if (fromAbove)
                PlaceInsideArea(area);
            else
                PlaceOnAreaBelow(area, hit);
            return true;
        }
        const int point = FindNearestAvailableChildPointInArea(static_cast<int>(k));
        if (point == -1) continue;  // every point taken: try the next index, then the next hit
        isOnGround = false;
        PlaceAtPoint(area, point, fromAbove, balloon);
        return true;
    }
    return false;
}

void Interactable::InteractedWith() {
    const Vec2 p = transform().position().xy();
    const float r = boundsArea * 0.25f;
    // Placements query again, so each pass keeps its own hits.
    std::vector<Collider*> hits;
    std::vector<RayHit> rays;
    bool hasArea = false;

    if (object().CompareTag(SceneNames::Tag::kBalloon)) {
        Physics::OverlapCircle(p, r, hits);
        bool ceiling = false;
        for (Collider* c : hits) {
            if (PlacingObjectData* area = AreaOf(*c, hasArea)) {
                if (TryArea(*c, *area, true, true, "Object is dragged inside an area")) return;
            } else if (!hasArea && c->object().CompareTag(SceneNames::Tag::kCeiling)) {
                ceiling = true;
            }
        }
        if (ceiling) return RestOnCeiling();  // the balloon stays where it was let go
        Physics::Raycast(p, {0.f, 1.f}, Physics::kUnlimited, rays);
        for (const RayHit& h : rays)
            if (h.collider->object().CompareTag(SceneNames::Tag::kCeiling))
                return DetectNearestCeiling(false);
        return ResetMe();
    }

    if (!DetectOnlyGroundWithinSomething) {
        Physics::OverlapCircle(p, r, hits);
        bool ground = false;
        for (Collider* c : hits) {
            if (PlacingObjectData* area = AreaOf(*c, hasArea)) {
                if (TryArea(*c, *area, true, false, "Object is dragged inside an area")) return;
            } else if (!hasArea && c->object().CompareTag(SceneNames::Tag::kGround)) {
                ground = true;
                isOnGround = true;
            }
        }
        if (ground) return ChangeMySortingOrderAccordingToWorld();
    } else {
        Physics::OverlapCircle(p, r, hits);
        for (Collider* c : hits)
            if (c->object().CompareTag(SceneNames::Tag::kGround))
                return ChangeMySortingOrderAccordingToWorld();
    }

    if (isCheckDownwards) {
        Physics::Raycast(p, {0.f, -1.f}, Physics::kUnlimited, rays);
        bool ground = false;
        if (!DetectOnlyGroundWithinNothing) {
            for (const RayHit& h : rays) {
                if (PlacingObjectData* area = AreaOf(*h.collider, hasArea)) {
                    if (TryArea(*h.collider, *area, false, false,
                                "We raycasted and get an area with points or nor.."))
                        return;
                } else if (!hasArea && h.collider->object().CompareTag(SceneNames::Tag::kGround)) {
                    ground = true;
                }
            }
        } else {
            for (const RayHit& h : rays)
                ground = ground || h.collider->object().CompareTag(SceneNames::Tag::kGround);
        }
        if (!ground) return ResetMe();
    }
    DetectNearestGround(false);
}

// ---------------------------------------------------------------- placements

void Interactable::PlaceInsideArea(PlacingObjectData& area) {
    SceneObject& areaObject = area.object();
    transform().SetParent(&areaObject, true);  // the item stays where it was let go
    transform().SetLocalScale(originalScale);
    if (area.isToUseWorldSpace)
        ChangeMySortingOrderAccordingToWorld();
    else
        ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(),
                                             SceneNames::SortingLayer::kDefaultLayer);
    if (area.sortObjectAccordingToPlace) area.SortItemsAccordingToPlacingObject();
    PlayClipState(object(), animationToTrigger);
    lastInteractedWithObject = &areaObject;
}

void Interactable::PlaceAtPoint(PlacingObjectData& area, int point, bool fromAbove, bool balloon) {
    SceneObject* target = area.arrayOfPoints[static_cast<size_t>(point)].get();
    if (!target) return;
    SceneObject& areaObject = area.object();
    const bool hand = areaObject.CompareTag(SceneNames::Tag::kHandObject);
    const bool face = !balloon && areaObject.CompareTag(SceneNames::Tag::kFaceObject);

    PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource.get());
    // From here on the point counts as taken: the item is already its child.
    transform().SetParent(target, true);
    transform().SetLocalScale(originalScale);
    transform().SetLocalRotation(originalRotation);
    if (area.isToUseWorldSpace)
        ChangeMySortingOrderAccordingToWorld();
    else  // drawn on top while it flies, except into a bin, whose front must hide it
        ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(),
                                             areaObject.CompareTag(SceneNames::Tag::kTrash)
                                                 ? SceneNames::SortingLayer::kDefaultLayer
                                                 : SceneNames::SortingLayer::kDragLayer);
    if (hand || face) SetCharacterAnimator(area, false);

    const Handle<Interactable> self(this);
    const Handle<PlacingObjectData> areaHandle(&area);
    const Handle<SceneObject> pointHandle(target);
    // Towards the point as it is then, not where it was: a hand may move meanwhile (its
    // character is carried or settles).
    TweenSystem::LocalMove(&object(), Vec3{}, kFlyInSeconds)
        .OnComplete([self, areaHandle, pointHandle, hand, face] {
            Interactable* item = self.get();
            PlacingObjectData* a = areaHandle.get();
            SceneObject* pt = pointHandle.get();
            if (!item || !a || !pt) return;
            a->PlayObjectPlacedEvent(pt->transform());
            if (hand) {
                SortGroundItems();
                SetCharacterAnimator(*a, true);
                item->SetActiveRenderersLayer(SceneNames::SortingLayer::kDefault);
            } else if (face) {
                SetCharacterAnimator(*a, true);  // the item's sprites keep their layer
            } else {
                if (a->sortObjectAccordingToPlace) a->SortItemsAccordingToPlacingObject();
                item->SetActiveRenderersLayer(SceneNames::SortingLayer::kDefault);
            }
        });

    if (area.isTouchedObjectReset) {
        // The area consumes the item: it shrinks to nothing and comes back at its start.
        TweenSystem::Scale(&object(), 0.f, kFlyInSeconds).OnComplete([self] {
            if (Interactable* item = self.get()) item->ResetMe();
        });
        if (fromAbove) return;
    }
    if (area.clipToPlay) {
        PlayClipState(object(), area.clipToPlay);
    } else if (fromAbove && animationToTrigger && area.enabled()) {
        // The area plays the item's animation itself: the item sits on the point at once.
        TweenSystem::Pause(&object());
        transform().SetLocalPosition({});
        PlayClipState(areaObject, animationToTrigger);
        if (Interactable* areaItem = areaObject.GetComponent<Interactable>())
            areaItem->isAllowToChangeAnimation = false;
    }
    lastInteractedWithObject = &areaObject;
}

void Interactable::PlaceOnAreaBelow(PlacingObjectData& area, const Collider& hit) {
    SceneObject& areaObject = area.object();
    transform().SetParent(&areaObject, true);
    transform().SetLocalScale(originalScale);
    if (area.isToUseWorldSpace)
        ChangeMySortingOrderAccordingToWorld();
    else
        ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(),
                                             SceneNames::SortingLayer::kDragLayer);
    const Vec3 p = transform().position();
    const Handle<Interactable> self(this);
    const Handle<PlacingObjectData> areaHandle(&area);
    TweenSystem::Move(&object(), {p.x, hit.transform().position().y, 0.f}, kFallSeconds)
        .OnComplete([self, areaHandle] {
            Interactable* item = self.get();
            PlacingObjectData* a = areaHandle.get();
            if (!item) return;
            if (a && a->sortObjectAccordingToPlace) a->SortItemsAccordingToPlacingObject();
            item->SetActiveRenderersLayer(SceneNames::SortingLayer::kDefault);
        });
    PlayClipState(object(), animationToTrigger);
    lastInteractedWithObject = &areaObject;
}

// ---------------------------------------------------------------- ground and ceiling

namespace {

// The hit tagged `tag` whose object's pivot is nearest to `from` (3D distance), nearer than
// 100 units; the first one among equals. Null when there is none.
SceneObject* NearestTagged(std::span<const RayHit> hits, std::string_view tag, Vec3 from) {
    SceneObject* best = nullptr;
    float bestDistance = 100.f;
    for (const RayHit& h : hits) {
        SceneObject& o = h.collider->object();
        if (!o.CompareTag(tag)) continue;
        const float d = Vec3::Distance(from, o.transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = &o;
        }
    }
    return best;
}

}  // namespace

void Interactable::DetectNearestGround(bool onGround) {
    const Vec3 p = transform().position();
    if (onGround) {
        for (Collider* c : Physics::OverlapCircle(p.xy(), 0.1f)) {
            Log::Write(c->object().name());
            if (c->object().CompareTag(SceneNames::Tag::kGround)) {
                isOnGround = true;
                ChangeMySortingOrderAccordingToWorld();
                return;
            }
        }
    }
    SceneObject* ground = NearestTagged(Physics::Raycast(p.xy(), {0.f, -1.f}), SceneNames::Tag::kGround, p);
    if (!ground) return;  // nothing below: the item stays where it was let go
    const Handle<Interactable> self(this);
    TweenSystem::Move(&object(), {p.x, ground->transform().position().y, p.z}, kFallSeconds)
        .OnComplete([self] {
            if (Interactable* item = self.get()) {
                item->isOnGround = true;
                item->ChangeMySortingOrderAccordingToWorld();
            }
        });
}

void Interactable::DetectNearestCeiling(bool onCeiling) {
    (void)onCeiling;  // the program only rises
    const Vec3 p = transform().position();
    SceneObject* ceiling = NearestTagged(Physics::Raycast(p.xy(), {0.f, 1.f}), SceneNames::Tag::kCeiling, p);
    if (!ceiling) return;
    const Handle<Interactable> self(this);
    TweenSystem::Move(&object(), {p.x, ceiling->transform().position().y, p.z}, kFallSeconds)
        .OnComplete([self] {
            if (Interactable* item = self.get()) item->RestOnCeiling();
        });
}

void Interactable::RestOnCeiling() {
    // Carried, the balloon was on "Drag_Layer"; left there it would draw over the props
    // being carried. At rest it draws as the scene drew it, in front of its neighbours.
    SetActiveRenderersLayer(initSortingLayer);
    if (auto* own = object().GetComponent<SpriteRenderer>()) own->sortingOrder = kCeilingOrder;
}

}  // namespace sv
