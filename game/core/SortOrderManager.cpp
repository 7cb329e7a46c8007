#include "game/core/SortOrderManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Interactable.h"

namespace sv {

SV_REGISTER_COMPONENT(SortOrderManager).OnMainCamera();
SV_REGISTER_PROGRAM_STATE(SortOrderManager);

void SortOrderManager::Reflect(TypeBuilder& t) {
    t.Field("arrayOfInteractableObjects", &SortOrderManager::arrayOfInteractableObjects)
        .Field("defaultLayerObjects", &SortOrderManager::defaultLayerObjects)
        .Field("temp", &SortOrderManager::temp)
        .Field("highestSortOrder", &SortOrderManager::highestSortOrder);
    t.Method("SortItems", &SortOrderManager::SortItems);
}

ProgramState::Fields SortOrderManager::ReadStatics() {
    return ProgramState::Fields{{"instance", Value(Handle<Component>(instance))}};
}

void SortOrderManager::ResetStatics() {
    instance.reset();
}

void SortOrderManager::AtCreation() {
    instance = this;
}

SortOrderManager* SortOrderManager::OnMainCamera() {
    Camera* camera = Camera::main();
    return camera ? camera->object().GetComponent<SortOrderManager>() : nullptr;
}

void SortOrderManager::SortItems() {
    // The pass's work list is local (defaultLayerObjects stays empty between passes, as
    // it must); it keeps each height beside its object so that heights are read once.
    struct Entry {
        SceneObject* object;
        float y;
    };
    std::vector<Entry> ground;
    ground.reserve(arrayOfInteractableObjects.size());
    for (const Handle<SceneObject>& h : arrayOfInteractableObjects) {
        SceneObject* o = h.get();
        const Interactable* item = o ? o->GetComponent<Interactable>() : nullptr;
        if (item && item->isOnGround) {
            ground.push_back({o, o->transform().position().y});
        }
    }
    // Highest first; equal heights keep their list order. A swap loop would not keep that
    // order when a higher item follows equal ones, so the ordering is stable.
    std::stable_sort(ground.begin(), ground.end(), [](const Entry& a, const Entry& b) { return a.y > b.y; });
    if (!ground.empty()) {
        // The highest item keeps its orders; everything below counts up from its top.
        highestSortOrder = ground.front().object->GetComponent<Interactable>()->GetHighestSortingOrder();
        for (size_t i = 1; i < ground.size(); ++i)
            for (SpriteRenderer* r : ground[i].object->GetComponentsInChildren<SpriteRenderer>(true))
                r->sortingOrder = ++highestSortOrder;
    }
}

}  // namespace sv
