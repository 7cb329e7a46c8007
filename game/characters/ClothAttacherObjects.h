#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SpriteAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Interactable.h"

namespace sv {

class ClothesChangingScript;
class TypeBuilder;

// A folded garment on a wardrobe rack. Dropped on a character of its kind ("maleDress" items
// dress characters marked male, "femaleDress" ones those marked female) it dresses them, goes
// home to the rack and the rack moves on to its next garment. Dropped elsewhere it may rest
// on a placement area, but never lies on the ground: otherwise it goes home to the rack.
class ClothAttacherObjects : public Interactable {
public:
    Handle<SceneObject>
        clothChangeObject;  // the rack, with the clothes-changing component of the item's kind
    std::vector<std::shared_ptr<const SpriteAsset>> arrayOfFoldedTextures;
    std::vector<std::shared_ptr<const SpriteAsset>> arrayOfUnfoldedTextures;
    int currentIndexHolding = 0;  // the dress index (into the character's arrayOfDress)
    std::string targetObjectTag;  // tag of a collider belonging to a character
    bool isTrousers = false;      // the index is one of the character's trousers, not a dress
    Handle<SpriteRenderer> mySpriteRenderer;
    std::shared_ptr<const SpriteAsset> currentDressSprite;
    std::shared_ptr<const SpriteAsset> currentPantSprite;
    Vec3 previousPosition{};  // world position at start: the place on the rack
    Handle<SceneObject> parentObject;
    int childNum = 0;

    // The garment's drop: a character of its kind, a listed placement area, or home.
    void InteractedWith() override;
    // Falls in 0.5 s to the nearest object tagged "Ground", then sorts by height.
    void GoToGround();
    // Shows `currentDressSprite`, or else the unfolded look of the folded sprite that
    // `startDress` shows.
    void resetDressSprite(SceneObject* startDress);
    // Shows `currentPantSprite` when set.
    void resetPantSprite();
    // Shows the folded look of `currentIndexHolding`.
    void DressSprite();
    // Back on the rack where it started, at scale 1, drawn on "Default_Layer", and the
    // rack's shown garment.
    void ReturnHome();

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    // The rack's component of this garment's kind, or null.
    ClothesChangingScript* Rack() const;
    enum class Dressing { NoCharacter, OtherKind, Dressed };
    Dressing TryDress(Collider& hit);
    bool TryAreaAt(Collider& hit, PlacingObjectData& area, bool fromAbove);
    void ShowSprite(const std::shared_ptr<const SpriteAsset>& sprite);
    void SpritesOnDefaultLayer();
};

}  // namespace sv
