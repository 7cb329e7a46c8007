/*
 * Decides what becomes of a dropped garment: a character puts it on, a placement area takes it, or
 * it goes back to its rack. InteractedWith first walks the colliders the garment overlaps, then
 * those a downward ray meets; TryDress or TryAreaAt ends the walk by accepting it, and every other
 * ending is ReturnHome. The home that ReturnHome restores is recorded by BeforeFirstFrame, which
 * must run while the garment still hangs in its place. currentIndexHolding links the looks: it
 * selects the clothes the character shows and the folded sprite. Tweens outlive the calls that
 * start them, so their callbacks hold handles and test them again.
 */
#include "game/characters/ClothAttacherObjects.h"

#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenSystem.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/FemaleClothesChangingScript.h"
#include "game/characters/MaleClothesChangingScript.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SceneNames.h"
#include "game/core/SortOrderManager.h"

namespace sv {

SV_REGISTER_COMPONENT(ClothAttacherObjects).NeedsInScene<SortOrderManager>();

namespace {
constexpr float kToPointSeconds = 0.25f;
constexpr float kOntoAreaSeconds = 0.5f;
constexpr float kFallSeconds = 0.5f;
// The tag decides both which rack component Rack() looks for and which characters TryDress
// accepts; a garment with neither tag has no rack and fits nobody.
constexpr std::string_view kMaleDress = "maleDress";
constexpr std::string_view kFemaleDress = "femaleDress";
}  // namespace

void ClothAttacherObjects::Reflect(TypeBuilder& t) {
    Interactable::Reflect(t);
    t.Field("clothChangeObject", &ClothAttacherObjects::clothChangeObject)
        .Field("arrayOfFoldedTextures", &ClothAttacherObjects::arrayOfFoldedTextures)
        .Field("arrayOfUnfoldedTextures", &ClothAttacherObjects::arrayOfUnfoldedTextures)
        .Field("currentIndexHolding", &ClothAttacherObjects::currentIndexHolding)
        .Field("targetObjectTag", &ClothAttacherObjects::targetObjectTag)
        .Field("isTrousers", &ClothAttacherObjects::isTrousers)
        .Field("mySpriteRenderer", &ClothAttacherObjects::mySpriteRenderer)
        .Field("currentDressSprite", &ClothAttacherObjects::currentDressSprite)
        .Field("currentPantSprite", &ClothAttacherObjects::currentPantSprite)
        .Field("previousPosition", &ClothAttacherObjects::previousPosition)
        .Field("parentObject", &ClothAttacherObjects::parentObject)
        .Field("childNum", &ClothAttacherObjects::childNum);
    t.Method("InteractedWith", &ClothAttacherObjects::InteractedWith)
        .Method("GoToGround", &ClothAttacherObjects::GoToGround)
        .Method("resetPantSprite", &ClothAttacherObjects::resetPantSprite)
        .Method("DressSprite", &ClothAttacherObjects::DressSprite)
        .Method("ReturnHome", &ClothAttacherObjects::ReturnHome);
}

// These fields are also reflected, but whatever the scene data gave them is overwritten here with
// the garment's actual place at the start. The renderer may be null, and its users test for that.
void ClothAttacherObjects::BeforeFirstFrame() {
    Interactable::BeforeFirstFrame();
    previousPosition = transform().position();
    parentObject = transform().parent();
    childNum = transform().siblingIndex();
    mySpriteRenderer = object().GetComponent<SpriteRenderer>();
}

// Null when there is no rack object, when the garment has neither tag, or when the rack lacks the
// component of the garment's kind, so callers test the result.
ClothesChangingScript* ClothAttacherObjects::Rack() const {
    SceneObject* rack = clothChangeObject.get();
    if (!rack) return nullptr;
    if (object().CompareTag(kMaleDress)) return rack->GetComponent<MaleClothesChangingScript>();
    if (object().CompareTag(kFemaleDress)) return rack->GetComponent<FemaleClothesChangingScript>();
    return nullptr;
}

// Covers the renderers of the children too. Only the layer changes; the order within it is left as
// it was.
void ClothAttacherObjects::SpritesOnDefaultLayer() {
    for (SpriteRenderer* r : object().GetComponentsInChildren<SpriteRenderer>(true))
        r->SetSortingLayerName(SceneNames::SortingLayer::kDefaultLayer);
}

// The garment's own way home, used wherever a drop ends without a place: its start parent
// is the rack inside the closet, where the base reset (which looks for an area above the
// start parent) would not bring it.
void ClothAttacherObjects::ReturnHome() {
    // Running tweens must stop first, or a move or shrink still under way would go on overwriting
    // the position and scale set below.
    TweenSystem::Kill(&object());
    transform().SetPosition(previousPosition);
    transform().SetParent(parentObject.get(), true);
    // Scale and sibling index follow SetParent because both are relative to the parent; set
    // earlier, the index would apply among the siblings the garment is leaving. The scale also
    // undoes the shrink to 0 of an area that consumed it.
    transform().SetLocalScale({1.f, 1.f, 1.f});
    transform().SetSiblingIndex(childNum);
    SpritesOnDefaultLayer();
    // Back on the rack it is the garment on show: two shown garments would make the next
    // step hide the wrong one.
    if (ClothesChangingScript* rack = Rack()) rack->GarmentReturned(object());
}

// ---------------------------------------------------------------- the drop

ClothAttacherObjects::Dressing ClothAttacherObjects::TryDress(Collider& hit) {
    // The tag may sit on a part of the character: its manager is on an ancestor. Without one
    // the collider is like any other.
    CharacterManager* character = hit.object().GetComponentInParent<CharacterManager>();
    if (!character) return Dressing::NoCharacter;
    // Tag and flag must agree: a "maleDress" garment on a character with only isFemale set is
    // OtherKind. A character with both flags set takes either kind.
    const bool fits = (object().CompareTag(kMaleDress) && character->isMale) ||
                      (object().CompareTag(kFemaleDress) && character->isFemale);
    if (!fits) return Dressing::OtherKind;
    Log::Write(std::to_string(currentIndexHolding));
    if (isTrousers) {
        // A pair of trousers on the rack changes the trousers only.
        character->currentPantNumber = currentIndexHolding;
        character->ChangeMyPantTo(currentIndexHolding);
    } else {
        character->currentDressNumber = currentIndexHolding;
        character->ChangeMyDressTo(currentIndexHolding);
    }
    // Going home comes before the rack's step: ReturnHome reports this garment as the one on show,
    // and ShowNextCloth then moves on from it.
    ReturnHome();
    if (SceneObject* rackObject = clothChangeObject.get()) Log::Write(rackObject->name());
    if (ClothesChangingScript* rack = Rack()) rack->ShowNextCloth();
    SpritesOnDefaultLayer();
    // Records the character's own object, not the collider's, which may be only a part of it.
    lastInteractedWithObject = &character->object();
    return Dressing::Dressed;
}

// Returns true once the garment is placed. The area counts only if its collider is listed in
// arrayOfAreasToCollideWith, compared by address; false leaves the garment untouched, so the
// caller can try the next collider.
bool ClothAttacherObjects::TryAreaAt(Collider& hit, PlacingObjectData& area, bool fromAbove) {
    for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
        if (arrayOfAreasToCollideWith[k].get() != &hit) continue;
        Log::Write(fromAbove ? "Object is dragged inside an area"
                             : "We raycasted and get an area with points or nor..");
        const Handle<ClothAttacherObjects> self(this);
        // An area without points takes the garment wherever it was let go.
        if (area.arrayOfPoints.empty()) {
            transform().SetParent(&area.object(), true);
            transform().SetLocalScale(originalScale);
            ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(),
                                                 SceneNames::SortingLayer::kDefaultLayer);
            // Met by the ray, the area lies below, so the garment slides down to its height and
            // keeps its x: let go at (2, 5) over an area at y = 1, it ends at (2, 1, 0). Dropped
            // directly on the area, it stays where it is.
            if (!fromAbove) {
                const Vec3 p = transform().position();
                TweenSystem::Move(&object(), {p.x, area.transform().position().y, 0.f}, kOntoAreaSeconds);
            }
            lastInteractedWithObject = &area.object();
            return true;
        }
        // Searches by the position k in the garment's own list; the answer is an index into that
        // area's arrayOfPoints, or -1 when no point is available, in which case the area refuses
        // the garment.
        const int point = FindNearestAvailableChildPointInArea(static_cast<int>(k));
        if (point == -1) continue;
        SceneObject* target = area.arrayOfPoints[static_cast<size_t>(point)].get();
        if (!target) continue;
        if (fromAbove)
            PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType,
                                        area.myAudioSource.get());
        transform().SetParent(target, true);
        // Set after the parent, since a local scale is relative to it and the change of parent may
        // have altered it.
        transform().SetLocalScale(originalScale);
        ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(),
                                             SceneNames::SortingLayer::kDefaultLayer);
        const Handle<PlacingObjectData> areaHandle(&area);
        const Handle<SceneObject> pointHandle(target);
        TweenSystem::Move(&object(), target->transform().position(), kToPointSeconds)
            .OnComplete([areaHandle, pointHandle] {
                // This runs 0.25 s after the drop. If the area or the point has gone by then, the
                // placed event is skipped.
                PlacingObjectData* a = areaHandle.get();
                SceneObject* pt = pointHandle.get();
                if (a && pt) a->PlayObjectPlacedEvent(pt->transform());
            });
        // The shrink lasts as long as the move to the point, so the garment vanishes just as it
        // arrives.
        if (area.isTouchedObjectReset)
            // Consumed by the area: it shrinks away and reappears on its rack.
            TweenSystem::Scale(&object(), 0.f, kToPointSeconds).OnComplete([self] {
                if (ClothAttacherObjects* item = self.get()) item->ReturnHome();
            });
        if (area.clipToPlay) {
            // From above, the animator of the hierarchy's root that holds the area; below, the
            // garment's own.
            SceneObject* holder = &object();
            if (fromAbove)
                while (holder->transform().parent()) holder = holder->transform().parent();
            // The climb starts at the garment and reaches the area's root only because SetParent
            // above has already hung it on the point; it must stay after that call.
            if (Animator* animator = holder->GetComponent<Animator>())
                animator->Play(area.clipToPlay->name());
        }
        lastInteractedWithObject = &area.object();
        return true;
    }
    return false;
}

// A collider with the target tag is tried as a wearer first, and only if no CharacterManager
// stands above it is it then treated as an area or plain collider. The first acceptance ends the
// drop.
void ClothAttacherObjects::InteractedWith() {
    const Vec2 p = transform().position().xy();
    const SpriteRenderer* sprite = mySpriteRenderer.get();
    // A quarter of the drawn width: a sprite 2 units wide searches within 0.5 of its position.
    // Without a renderer, boundsArea stands in for the width.
    const float r = 0.25f * (sprite ? sprite->bounds().size().x : boundsArea);

    std::vector<Collider*> hits;
    Physics::OverlapCircle(p, r, hits);
    for (size_t i = 0; i < hits.size(); ++i) {
        Collider& hit = *hits[i];
        SceneObject& o = hit.object();
        Log::Write(o.name() + " " + o.tag() + " " + targetObjectTag);
        if (o.CompareTag(targetObjectTag)) {
            const Dressing d = TryDress(hit);
            if (d == Dressing::Dressed) return;
            // Skips the last-collider rule below as well, so a garment dropped on a character of
            // the other kind still gets the ray pass if nothing else decides.
            if (d == Dressing::OtherKind) continue;
        }
        if (PlacingObjectData* area = o.GetComponent<PlacingObjectData>()) {
            if (TryAreaAt(hit, *area, true)) return;
            continue;
        }
        // Only a plain collider in last place sends the garment home here. With {refusing area,
        // plain} the ray is never cast; with {plain, refusing area}, or with no hits, the ray pass
        // follows.
        if (i + 1 == hits.size()) {
            Log::Write("Reset From Area");
            return ReturnHome();
        }
    }

    std::vector<RayHit> rays;
    Physics::Raycast(p, {0.f, -3.f}, Physics::kUnlimited, rays);
    for (size_t i = 0; i < rays.size(); ++i) {
        Collider& hit = *rays[i].collider;
        if (PlacingObjectData* area = hit.object().GetComponent<PlacingObjectData>()) {
            // A refusing area does not stop the search; the next collider along the ray is tried.
            if (TryAreaAt(hit, *area, false)) return;
            continue;
        }
        // Ground ends the search: areas listed after it are not tried, and the garment returns to
        // its rack instead of lying there.
        if (hit.object().CompareTag(SceneNames::Tag::kGround)) {
            Log::Write("Ground Hit There");
            return ReturnHome();
        }
        if (i + 1 == rays.size()) {
            Log::Write("Reset From Nothing");
            return ReturnHome();
        }
    }
    // Nothing decided: home, for the base reset would not find the rack.
    ReturnHome();
}

// ---------------------------------------------------------------- ground and sprites

void ClothAttacherObjects::GoToGround() {
    // Only the height changes, yet the nearest ground is chosen by the full distance between
    // positions: one 1 below and 5 aside (about 5.1 away) loses to one 3 straight below.
    const Vec3 p = transform().position();
    SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (SceneObject* g : object().engine().FindObjectsWithTag(SceneNames::Tag::kGround)) {
        const float d = Vec3::Distance(p, g->transform().position());
        if (d < best) {
            best = d;
            nearest = g;
        }
    }
    // Without any ground in the scene the garment stays where it is.
    if (!nearest) return;
    const Handle<ClothAttacherObjects> self(this);
    TweenSystem::Move(&object(), {p.x, nearest->transform().position().y, p.z}, kFallSeconds)
        .OnComplete([self] {
            // The qualified name calls Interactable's version directly, passing over any override.
            if (ClothAttacherObjects* item = self.get())
                item->Interactable::ChangeMySortingOrderAccordingToWorld();
        });
}

void ClothAttacherObjects::ShowSprite(const std::shared_ptr<const SpriteAsset>& shown) {
    SpriteRenderer* r = mySpriteRenderer.get();
    // A null sprite leaves both the look and the box as they were, so callers may pass an empty
    // entry.
    if (!r || !shown) return;
    r->sprite = shown;
    // The box follows the new look.
    if (BoxCollider* box = object().GetComponent<BoxCollider>()) {
        // Read after the sprite is assigned, since the bounds follow it; read earlier, the box
        // would keep the previous look's size.
        const AxisBox b = r->localBounds();
        box->SetOffset(b.center());
        box->SetSize(b.size());
    }
}

void ClothAttacherObjects::DressSprite() {
    // An index outside the list, negative ones included, keeps the present sprite.
    if (currentIndexHolding >= 0 && currentIndexHolding < static_cast<int>(arrayOfFoldedTextures.size()))
        ShowSprite(arrayOfFoldedTextures[static_cast<size_t>(currentIndexHolding)]);
}

void ClothAttacherObjects::resetDressSprite(SceneObject* startDress) {
    // A sprite set in currentDressSprite wins, and `startDress` is then not looked at.
    if (currentDressSprite) return ShowSprite(currentDressSprite);
    const SpriteRenderer* shown = startDress ? startDress->GetComponent<SpriteRenderer>() : nullptr;
    if (!shown || !shown->sprite) return;
    for (size_t i = 0; i < arrayOfFoldedTextures.size(); ++i) {
        Log::Write(std::to_string(i));
        // Matches by asset path, not by pointer, then uses the same index in the unfolded list: a
        // match at 2 shows unfolded entry 2, and if that list has only two entries the look stays.
        // The first match ends the search either way.
        if (arrayOfFoldedTextures[i] && arrayOfFoldedTextures[i]->path() == shown->sprite->path()) {
            if (i < arrayOfUnfoldedTextures.size()) ShowSprite(arrayOfUnfoldedTextures[i]);
            return;
        }
    }
}

void ClothAttacherObjects::resetPantSprite() {
    // Unlike the dress there is no search to fall back on: with no sprite set, the look stays.
    if (currentPantSprite) ShowSprite(currentPantSprite);
}

}  // namespace sv
