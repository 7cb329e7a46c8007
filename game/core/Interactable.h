#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"
#include "engine/physics/Collider.h"

namespace sv {

class LineRenderer;
class PlacingObjectData;
class TypeBuilder;

// A draggable item: a prop, food, an instrument, a balloon, clothing, a hose nozzle or a
// character. It remembers where and how it started, knows the placement areas it may be
// dropped onto, plays its pick-up and placed sounds, raises two touch events for effects and
// places itself in the drawing order by its height or by the place it was put. InteractedWith
// decides where a dropped item comes to rest; characters, clothing and tethered items derive
// from this class and replace it.
class Interactable : public Component {
public:
    // Handler types of the two touch events.
    using OnTocuhStart = std::function<void()>;
    using OnTocuhEnded = std::function<void()>;

    // ---- scene data (and run-time state), in the order of the item's description
    std::vector<Handle<Collider>> arrayOfAreasToCollideWith;  // position = area index
    bool isAllowToDrag = true;
    bool isCheckDownwards = true;
    bool isAllowToChangeAnimation = true;
    std::shared_ptr<const AnimationClip> animationToTrigger;
    std::shared_ptr<const AudioClip> tappingSound;
    std::shared_ptr<const AudioClip> loopingSound;
    std::vector<std::shared_ptr<const AudioClip>> arrayOfObjectPlacedSounds;
    bool isLoopType = false;
    float ClipVolume = 0.5f;
    Handle<AudioSource> myAudioSource;
    Vec3 originalScale{1.f, 1.f, 1.f};
    Vec3 originalPosition{};
    float originalRotation = 0.f;  // degrees about z
    Handle<SceneObject> initParent;
    int initSortingOrder = 0;
    bool initAllowToDrag = true;
    bool initIsOnGround = false;
    std::string initSortingLayer = "Default";
    bool DetectOnlyGroundWithinSomething = false;
    bool DetectOnlyGroundWithinNothing = false;
    bool isOnGround = false;
    Handle<SceneObject> lastInteractedWithObject;
    float boundsArea = 0.25f;              // world width of the item's first sprite
    float screenHeightFromCenter = 540.f;  // pixels: half the screen height
    // World position where this item's last drag began (where the scene put it until then);
    // a balloon without a start parent is reset there.
    Vec3 dragStartPosition{};

    Event<> OnTouchDown;     // picked up
    Event<> OnTouchEnded;    // let go, before the drop is resolved
    Event<> OnReturnedHome;  // ResetMe has put it back where it started

    // ---- the drop (see InteractableDrop.cpp)
    // Decides where the dropped item comes to rest: a free point of an allowed area under it,
    // inside an area without points, on an area or the ground below, on the ceiling
    // (balloons), or back at its start.
    virtual void InteractedWith();
    // The point of area `Index` of arrayOfAreasToCollideWith at which the item should rest,
    // or -1 when none is free.
    int FindNearestAvailableChildPointInArea(int Index);
    // With true: sort at once when the item already touches "Ground", else fall. With
    // false: fall for 0.5 s to the nearest "Ground" below, if any nearer than 100 units.
    void DetectNearestGround(bool onGround);
    // Rises for 0.5 s to the nearest "Ceiling" above (the program passes false only).
    void DetectNearestCeiling(bool onCeiling);

    // ---- start, reset and sorting
    // Returns the item to where it started (four cases by its start parent).
    void ResetMe();
    // Raise OnTouchDown / OnTouchEnded.
    void StartAction();
    void EndAction();
    // The lowest / highest sorting order of the item's sprites (inactive ones included); 0
    // when it has none.
    int GetLowesetSortingOrder() const;
    int GetHighestSortingOrder() const;
    // Shifts the item's whole drawing order so that its lowest order becomes `l`, on layer
    // `sortingOrderLayer`, keeping the order of its parts.
    void ChangeMySortingOrderAccordingToPlace(int l, std::string_view sortingOrderLayer);
    // Sorts the item by its world height on "Default_Layer" (lower draws in front) and, when
    // it is on the ground, re-sorts every ground item of the scene.
    void ChangeMySortingOrderAccordingToWorld();
    // Puts every sprite renderer and particle system of the item on an active object on the
    // layer `layer`.
    void SetActiveRenderersLayer(std::string_view layer);

    // ---- sounds
    // Plays a placed sound: one of `PODSounds` (looped on `mySource` when `isLoop`, else as an
    // effect), or else one of the item's own.
    void PlayARandomPlaceOrItemSound(const std::vector<std::shared_ptr<const AudioClip>>& PODSounds,
                                     bool isLoop, AudioSource* mySource);
    // Plays / stops one of the item's own placed sounds on its own audio source.
    void PlayLoopSound();
    void StopLoopSound();

    // ---- helpers for other components
    void InitialzeDrag();
    void InitialzeTransform();
    void ResetTransform();

    // ---- extension points for the kinds that derive from this class
    // The line drawn while a tethered item is carried, which goes to "Drag_Layer" with the
    // item (tethered items return their `thread`); none for other items.
    virtual LineRenderer* DragLine() { return nullptr; }
    // Where a carried item may go for a finger target (world units): tethered items clamp
    // to their rectangle at z 0; other items take the target unchanged.
    virtual Vec3 LimitDragTarget(Vec3 target) const { return target; }
    // The sorting order the item's height order starts from: characters stand in front of
    // the characters they overlap; other items start from 0.
    virtual int HeightSortingBase() { return 0; }

    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void BeforeFirstFrame() override;

    // The placements of a drop; `area` is enabled and allowed, `point` indexes its points.
    void PlaceInsideArea(PlacingObjectData& area);
    void PlaceAtPoint(PlacingObjectData& area, int point, bool fromAbove, bool balloon);
    void PlaceOnAreaBelow(PlacingObjectData& area, const Collider& hit);
    // Tries the allowed areas that `hit` matches, index by index, as a drop under or below
    // the item: true when the item was placed. `log` is written at every match.
    bool TryArea(Collider& hit, PlacingObjectData& area, bool fromAbove, bool balloon, std::string_view log);
    // A balloon comes to rest on the ceiling: drawn on its start layer, its own sprite at
    // the ceiling's order.
    void RestOnCeiling();

private:
    int resetDepth_ = 0;  // > 0 while ResetMe runs (it may drop the item again)
};

}  // namespace sv
