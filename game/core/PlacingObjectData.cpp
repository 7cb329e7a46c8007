/*
 * Prepares a placement area when it is enabled and started, then tells where a placed item sorts
 * and reorders the items resting on the area. Enabling may rebuild the point list and refreshes
 * the stored sorting order; the start makes the collider a trigger and gives a looping area its
 * audio source. Both sorting getters write what they read from the reference sprite back into the
 * fields, so the last values still serve once that sprite is gone.
 */
#include "game/core/PlacingObjectData.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Interactable.h"

namespace sv {

SV_REGISTER_COMPONENT(PlacingObjectData).NeedsOnObject<Collider>("a 2D collider");

void PlacingObjectData::Reflect(TypeBuilder& t) {
    t.Field("isTouchedObjectReset", &PlacingObjectData::isTouchedObjectReset)
        .Field("sortObjectAccordingToPlace", &PlacingObjectData::sortObjectAccordingToPlace)
        .Field("isToUseWorldSpace", &PlacingObjectData::isToUseWorldSpace)
        .Field("isManualMode", &PlacingObjectData::isManualMode)
        .Field("objectForReference_SP", &PlacingObjectData::objectForReference_SP)
        .Field("sortingOrderOfPlacingObject", &PlacingObjectData::sortingOrderOfPlacingObject)
        .Field("characterObject", &PlacingObjectData::characterObject)
        .Field("sortingLayerNameOfPlacingObject", &PlacingObjectData::sortingLayerNameOfPlacingObject)
        .Field("isAutoGet", &PlacingObjectData::isAutoGet)
        .Field("arrayOfPoints", &PlacingObjectData::arrayOfPoints)
        .Field("clipToPlay", &PlacingObjectData::clipToPlay)
        .Field("arrayOfObjectPlacedSounds", &PlacingObjectData::arrayOfObjectPlacedSounds)
        .Field("isLoopType", &PlacingObjectData::isLoopType)
        .Field("ClipVolume", &PlacingObjectData::ClipVolume)
        .Field("myAudioSource", &PlacingObjectData::myAudioSource)
        .Field("myCollider2D", &PlacingObjectData::myCollider2D);
    t.Method("StopLoopSound", &PlacingObjectData::StopLoopSound)
        .Method("SortItemsAccordingToPlacingObject", &PlacingObjectData::SortItemsAccordingToPlacingObject);
}

void PlacingObjectData::WhenEnabled() {
    // Each enable drops the list held so far and takes direct children only, so points set by hand
    // do not survive when isAutoGet is on.
    if (isAutoGet) {
        arrayOfPoints.clear();
        for (SceneObject* child : transform().children()) arrayOfPoints.emplace_back(child);
    }
    (void)getSortingOrderToPlace();
}

void PlacingObjectData::BeforeFirstFrame() {
    if (Collider* c = object().GetComponent<Collider>()) {
        c->SetTrigger(true);
        myCollider2D = c;
    }
    // No clip is set here, and ClipVolume is read once, so changing it later does not alter the
    // volume of this source.
    if (isLoopType) {
        AudioSource& source = object().AddComponent<AudioSource>();
        source.playOnStart = false;
        source.loop = true;
        source.volume = ClipVolume;
        myAudioSource = &source;
    }
}

int PlacingObjectData::getSortingOrderToPlace() {
    // A live reference sprite overrides the stored number: a reference at order 4 stores and
    // returns 5. With no reference, or in manual mode, the stored number is returned as it stands.
    if (!isManualMode)
        if (const SpriteRenderer* ref = objectForReference_SP.get())
            sortingOrderOfPlacingObject = ref->sortingOrder + 1;
    return sortingOrderOfPlacingObject;
}

std::string PlacingObjectData::getSortingLayerNameToPlace() {
    if (!isManualMode)
        if (const SpriteRenderer* ref = objectForReference_SP.get())
            sortingLayerNameOfPlacingObject = ref->sortingLayerName();
    return sortingLayerNameOfPlacingObject;
}

void PlacingObjectData::PlayObjectPlacedEvent(Transform& pointObject) {
    OnObjectPlaced.Raise(pointObject);
}

void PlacingObjectData::StopLoopSound() {
    AudioSource* source = myAudioSource.get();
    if (!source) return;
    source->Stop();
    source->clip.reset();
}

void PlacingObjectData::SortItemsAccordingToPlacingObject() {
    std::vector<Interactable*> items = object().GetComponentsInChildren<Interactable>(false);
    // Highest first; items of equal height keep their hierarchy order. A swap loop would
    // not keep that order when a higher item follows equal ones, so the ordering is stable.
    std::stable_sort(items.begin(), items.end(), [](const Interactable* a, const Interactable* b) {
        return a->transform().position().y > b->transform().position().y;
    });
    // With a reference at order 4, b starts at 5, so the second item's first sprite gets 6 and its
    // next 7. The count runs on from item to item, which keeps each lower item in front of the one
    // before.
    int b = getSortingOrderToPlace();
    // The highest item keeps its orders; the others count up from just above the area.
    for (size_t i = 1; i < items.size(); ++i)
        for (SpriteRenderer* r : items[i]->object().GetComponentsInChildren<SpriteRenderer>(false))
            r->sortingOrder = ++b;
}

}  // namespace sv
