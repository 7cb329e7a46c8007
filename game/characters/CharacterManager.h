#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/core/Interactable.h"

namespace sv {

class PlacingObjectData;
class TypeBuilder;

// A character: a draggable person pulled out of the character bar and dropped on seats and
// the like or on the ground, who holds things in its hands and changes clothes. Its drop
// never rises to a ceiling and never shrinks away: it sits with its own animator playing the
// seat's clip, stands where it is let go on the ground, falls to the ground below, and when
// nothing catches it goes back to the bar or to where the drag began. On the root object,
// tagged "Character".
class CharacterManager : public Interactable {
public:
    Handle<SceneObject> defaultDress;
    std::vector<Handle<SceneObject>> arrayOfDress;
    std::vector<Handle<SceneObject>> arrayOfPants;
    int currentDressNumber = 0;
    int currentPantNumber = 0;
    bool AutoGetParts = false;
    std::vector<Handle<SceneObject>> arrayOfHands = std::vector<Handle<SceneObject>>(4);  // 0 left, 1 right
    std::vector<Handle<PlacingObjectData>> arrayOfBodyParts;
    bool isInCharacterBar = true;
    bool isMale = false;
    bool isFemale = false;

    // The character's drop (the drag controller calls it 0.05 s after the finger lifts).
    void InteractedWith() override;
    // Hides the default dress and every dress, shows dress `index` and stores that the dress
    // changed and which it is. An index with no dress changes nothing.
    void ChangeMyDressTo(int index);
    // Hides every pair of trousers and shows pair `index`; an index with none changes nothing.
    void ChangeMyPantTo(int index);
    // currentDressNumber / currentPantNumber := the highest index shown (unchanged if none).
    void GetActiveDressNumber();
    void GetActivePantNumber();
    // The bar took the dropped character back: parked look and scale, no pending calls.
    void ResetToCharacterBar();
    // Clears the animation-event guard (for the clips' animation events).
    void ResetMyAnimatorEventValues();
    // Sorts the character by its height on "Default_Layer", in front of any character standing
    // within 0.1 of the same spot, then re-sorts the ground items when it is on the ground.
    void ChangeMySortingOrderAccordingToWorld();
    // Back to where the drag began, detached, and resolved there once more.
    void ReturnToDragStart();

    // The height order of a character starts above the characters within 0.5 of it.
    int HeightSortingBase() override;

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    void ResetMyCharacter();
    // Tries the listed areas that `hit` matches, as the overlap pass (`fromAbove`) or the ray
    // pass does: true when the character was placed.
    bool TryArea(Collider& hit, PlacingObjectData& area, bool fromAbove);
    void SitAtPoint(PlacingObjectData& area, SceneObject& point);
    // The largest sorting order of the characters within `distance` of this one.
    int TopOfCharactersNear(float radius, float distance);

    bool stopRecursion = false;
    bool stopAnimationEvent = false;
};

}  // namespace sv
