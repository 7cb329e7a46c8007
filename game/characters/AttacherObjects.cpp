#include "game/characters/AttacherObjects.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectCopier.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/characters/ThreadRenderer.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SceneNames.h"
#include "game/core/SortOrderManager.h"

namespace sv {

SV_REGISTER_COMPONENT(AttacherObjects).NeedsInScene<SortOrderManager>();

namespace {
constexpr float kSnapSeconds = 0.25f;
constexpr float kSprayingRotation = -160.f;  // degrees: the nozzle as a hand holds it to spray
constexpr float kThreadShowDelay = 1.f;
}  // namespace

void AttacherObjects::Reflect(TypeBuilder& t) {
    Interactable::Reflect(t);
    t.Field("startingStaticPoint", &AttacherObjects::startingStaticPoint)
        .Field("endingMovingPoint", &AttacherObjects::endingMovingPoint)
        .Field("threadTemplate", &AttacherObjects::threadTemplate)
        .Field("threadMaterial", &AttacherObjects::threadMaterial)
        .Field("threadColor", &AttacherObjects::threadColor)
        .Field("threadWidth", &AttacherObjects::threadWidth)
        .Field("threadUsing", &AttacherObjects::threadUsing)
        .Field("endPoint", &AttacherObjects::endPoint)
        .Field("initialPosition", &AttacherObjects::initialPosition)
        .Field("minX", &AttacherObjects::minX)
        .Field("maxX", &AttacherObjects::maxX)
        .Field("minY", &AttacherObjects::minY)
        .Field("maxY", &AttacherObjects::maxY)
        .Field("thread", &AttacherObjects::thread);
    t.Method("InteractedWith", &AttacherObjects::InteractedWith)
        .Method("ResetAttacherObject", &AttacherObjects::ResetAttacherObject)
        .Method("ThreadGo", &AttacherObjects::ThreadGo);
}

// ---------------------------------------------------------------- lifecycle

void AttacherObjects::WhenEnabled() {
    // The line is copied once: a copy per enabling would leave stale lines frozen beside the
    // live one, all of the same name. Later enablings hide the same copy and show it again.
    SceneObject* copy = thread.get();
    if (!copy) {
        const SceneObject* source = threadTemplate.get();
        if (!source) return;
        copy = &ObjectCopier::Copy(*source, nullptr);
        copy->SetName(source->name() + "(Clone)");
        thread = copy;
        threadUsing = copy->GetComponent<ThreadRenderer>();
        ThreadRenderer* line = threadUsing.get();
        LineRenderer* drawn = copy->GetComponent<LineRenderer>();
        if (drawn) {
            if (threadMaterial) drawn->texture = threadMaterial;
            // The line is fully opaque whatever the colour's alpha.
            Color c = threadColor;
            c.a = 1.f;
            drawn->startColor = c;
            drawn->endColor = c;
            drawn->SetWidth(threadWidth);
        }
        if (line && !line->arrayOfThreadPoints.empty()) {
            SceneObject* first = line->arrayOfThreadPoints.front().get();
            if (first && startingStaticPoint)
                first->transform().SetPosition(startingStaticPoint->transform().position());
            endPoint = line->arrayOfThreadPoints.back();
        }
    }
    copy->SetActive(false);
    CallLater("ThreadGo", kThreadShowDelay);
}

void AttacherObjects::BeforeFirstFrame() {
    Interactable::BeforeFirstFrame();
    initialPosition = transform().localPosition();
}

// The late step, after tweens and before the line's own (the line was created later): the
// line's end is where the nozzle is drawn this frame.
void AttacherObjects::LateFrame() {
    SceneObject* end = endPoint.get();
    const SceneObject* follow = endingMovingPoint.get();
    if (end && follow) end->transform().SetPosition(follow->transform().position());
}

void AttacherObjects::ThreadGo() {
    if (SceneObject* copy = thread.get()) copy->SetActive(true);
}

// ---------------------------------------------------------------- the drag

LineRenderer* AttacherObjects::DragLine() {
    SceneObject* copy = thread.get();
    return copy ? copy->GetComponent<LineRenderer>() : nullptr;
}

Vec3 AttacherObjects::LimitDragTarget(Vec3 target) const {
    return {std::clamp(target.x, minX, maxX), std::clamp(target.y, minY, maxY), 0.f};
}

// ---------------------------------------------------------------- the drop

void AttacherObjects::InteractedWith() {
    const Vec2 p = transform().position().xy();
    const SpriteRenderer* sprite = object().GetComponentInChildren<SpriteRenderer>(false);
    const float r = 0.25f * (sprite ? sprite->bounds().size().x : boundsArea);
    std::vector<Collider*> hits;
    Physics::OverlapCircle(p, r, hits);
    for (size_t i = 0; i < hits.size(); ++i) {
        Collider* hit = hits[i];
        PlacingObjectData* area = hit->object().GetComponent<PlacingObjectData>();
        if (!area) continue;  // ground and everything else: a nozzle never lies about
        for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
            if (arrayOfAreasToCollideWith[k].get() != hit) continue;
            Log::Write("Attacher Object is dragged inside an area " + std::to_string(i));
            if (area->arrayOfPoints.empty()) {
                transform().SetParent(&area->object(), true);
                transform().SetLocalScale(originalScale);
                PlayARandomPlaceOrItemSound(area->arrayOfObjectPlacedSounds, area->isLoopType,
                                            area->myAudioSource.get());
                ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(),
                                                     SceneNames::SortingLayer::kDefaultLayer);
                return;
            }
            const int point = FindNearestAvailableChildPointInArea(static_cast<int>(k));
            if (point == -1) continue;
            SceneObject* target = area->arrayOfPoints[static_cast<size_t>(point)].get();
            if (!target) continue;
            PlayARandomPlaceOrItemSound(area->arrayOfObjectPlacedSounds, area->isLoopType,
                                        area->myAudioSource.get());
            transform().SetParent(target, true);
            transform().SetLocalScale(originalScale);
            ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(),
                                                 SceneNames::SortingLayer::kDefaultLayer);
            TweenSystem::Rotate(&object(), kSprayingRotation, kSnapSeconds);
            const Handle<PlacingObjectData> areaHandle(area);
            const Handle<SceneObject> pointHandle(target);
            // Towards the point as it is then, not where it was: the hand may move meanwhile
            // (its character is carried, or changes pose).
            TweenSystem::LocalMove(&object(), Vec3{}, kSnapSeconds).OnComplete([areaHandle, pointHandle] {
                PlacingObjectData* a = areaHandle.get();
                SceneObject* pt = pointHandle.get();
                if (a && pt) a->PlayObjectPlacedEvent(pt->transform());
            });
            return;
        }
    }
    ResetAttacherObject();
}

void AttacherObjects::ResetAttacherObject() {
    // A snap still under way would end in a hand the nozzle has already left.
    TweenSystem::Kill(&object());
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, SceneNames::SortingLayer::kDefaultLayer);
    transform().SetParent(initParent.get(), true);
    transform().SetLocalScale(originalScale);
    transform().SetLocalRotation(originalRotation);
    // Home again it may be dragged as at the start, like any item reset: a character parked
    // in the bar makes what it holds undraggable before sending it home.
    isAllowToDrag = initAllowToDrag;
    const Handle<AttacherObjects> self(this);
    TweenSystem::LocalMove(&object(), initialPosition, kSnapSeconds).OnComplete([self] {
        AttacherObjects* item = self.get();
        if (!item) return;
        for (SceneObject* o : item->object().engine().FindObjectsWithTag(SceneNames::Tag::kThread))
            if (auto* line = o->GetComponent<LineRenderer>())
                line->SetSortingLayerName(SceneNames::SortingLayer::kDefaultLayer);
    });
}

}  // namespace sv
