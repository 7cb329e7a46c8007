#pragma once
#include <memory>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/core/Handle.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// A wardrobe rack of one garment kind, or an arrow button stepping through it. A rack shows
// one of its children (its garments) at a time; arrows step to the next or previous one with
// wrap-around, and a garment that has dressed someone makes its rack move on. The per-rack
// indices are shared by every component of the same kind (see the kinds deriving from this).
class ClothesChangingScript : public Tappable {
public:
    // The shared state of one kind: per rack, the shown garment and the garment count.
    struct Lists {
        std::vector<int> startingPointOfEachList;
        std::vector<int> maxCountOfEachList;
        // The components that filled the lists; when none of them is left, a new scene has
        // begun and the lists start afresh.
        std::vector<Handle<Component>> contributors;
    };

    std::vector<Handle<SceneObject>> clothesParentList;  // racks; a rack's children are its garments
    int direction = 1;                                   // arrows: 1 next, 0 previous
    std::shared_ptr<const AudioClip> tapSound;

    // Holds the camera pan, plays the tap sound and steps the first rack by `direction`.
    void StartActivity() override;
    // Releases the camera pan.
    void StopActivity() override;
    // The rack moves on after its shown garment dressed a character.
    virtual void ShowNextCloth();
    // A garment is back on `rack` (its parent): it becomes the rack's shown garment and
    // every other garment of the rack is hidden.
    void GarmentReturned(SceneObject& garment);

    static void Reflect(TypeBuilder& t);

protected:
    // This kind's shared lists.
    virtual Lists& KindLists() = 0;
    void BeforeFirstFrame() override;
    void Next();
    void Previous();

private:
    void Step(int by);
};

}  // namespace sv
