#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"

namespace sv {

class Transform;
class TypeBuilder;

// A region where items can be put (a shelf, a table top, a bin, a seat, a hand, a mouth): the
// object's 2D collider, made a trigger. It may carry placement points (child transforms, one
// item per point; a point with a child is taken). It says how placed items are sorted, which
// sound and animation a placement plays and whether a placed item is consumed, and announces
// every item that arrives at one of its points.
class PlacingObjectData : public Component {
public:
    // Handler type of OnObjectPlaced: the point the item arrived at.
    using ObjectPlacedTo = std::function<void(Transform&)>;

    // ---- scene data (and run-time state), in the order of the area's description
    bool isTouchedObjectReset = false;
    bool sortObjectAccordingToPlace = false;
    bool isToUseWorldSpace = false;
    bool isManualMode = false;
    Handle<SpriteRenderer> objectForReference_SP;
    int sortingOrderOfPlacingObject = 0;
    Handle<SceneObject> characterObject;
    std::string sortingLayerNameOfPlacingObject;
    bool isAutoGet = false;
    std::vector<Handle<SceneObject>> arrayOfPoints;
    std::shared_ptr<const AnimationClip> clipToPlay;
    std::vector<std::shared_ptr<const AudioClip>> arrayOfObjectPlacedSounds;
    bool isLoopType = false;
    float ClipVolume = 0.5f;
    Event<Transform&> OnObjectPlaced;
    Handle<AudioSource> myAudioSource;
    Handle<Collider> myCollider2D;

    // The sorting order for the lowest sprite of a placed item: just above the reference
    // sprite (re-read each time) unless in manual mode.
    int getSortingOrderToPlace();
    // The sorting layer to match the reference sprite, likewise.
    std::string getSortingLayerNameToPlace();
    // Raises OnObjectPlaced with the point an item has arrived at.
    void PlayObjectPlacedEvent(Transform& pointObject);
    // Stops the area's own looping sound and clears its clip.
    void StopLoopSound();
    // Re-sorts the items resting on the area: lower items draw in front of higher ones, all
    // above the area's sorting order to place.
    void SortItemsAccordingToPlacingObject();

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void BeforeFirstFrame() override;
};

}  // namespace sv
