/*
 * Places a character when it is let go, and keeps its clothes and its drawing order.
 * InteractedWith handles a drop: it tries the areas and ground touching the character, then what
 * lies straight below, with TryArea and SitAtPoint doing the placing. When neither search finds
 * anything, ResetMyCharacter parks the character in the bar, or ReturnToDragStart puts it back and
 * lets InteractedWith try once more. These steps share isOnGround, isInCharacterBar and
 * ItemMover::previousPosition, which must still hold the start of the drag. Placements that glide
 * set the sorting order in a tween callback, after the method has returned.
 */
#include "game/characters/CharacterManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TweenSystem.h"
#include "game/characters/AttacherObjects.h"
#include "game/characters/CharacterBarController.h"
#include "game/core/ItemMover.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SceneNames.h"
#include "game/core/SortOrderManager.h"
#include "game/core/StoreKeys.h"

namespace sv {

SV_REGISTER_COMPONENT(CharacterManager).NeedsInScene<SortOrderManager>();

namespace {

constexpr float kSeatSeconds = 0.25f;
constexpr float kFallOntoAreaSeconds = 0.5f;
constexpr float kOverlapRadius = 0.15f;
// Drags that began below this height began in the character bar (world units).
constexpr float kBarLineY = -5.12f;
// Who counts as standing on the same spot: the character's own sorting, and the base
// sorting that other code applies to characters (radius, distance in world units).
constexpr float kOwnRadius = 2.f, kOwnDistance = 0.1f;
// The radius picks colliders touching a circle, the distance then compares the objects' own
// positions, so both tests must pass. A character 0.3 away whose collider is in reach counts here
// (0.3 is within 0.5) but not for the own sorting (0.3 is beyond 0.1).
constexpr float kBaseRadius = 0.4f, kBaseDistance = 0.5f;

// An empty or dead handle is skipped, so lists with unfilled slots can be passed through as they
// are.
void SetShown(const Handle<SceneObject>& h, bool shown) {
    if (SceneObject* o = h.get()) o->SetActive(shown);
}

// The highest index whose object is shown, or -1.
int HighestShown(const std::vector<Handle<SceneObject>>& list) {
    int found = -1;
    // Runs on past the first match so that the highest index wins: with 1 and 3 shown the result
    // is 3. activeSelf looks at the garment's own switch, so a hidden parent does not make it
    // count as hidden.
    for (size_t i = 0; i < list.size(); ++i)
        if (const SceneObject* o = list[i].get(); o && o->activeSelf()) found = static_cast<int>(i);
    return found;
}

}  // namespace

void CharacterManager::Reflect(TypeBuilder& t) {
    Interactable::Reflect(t);
    t.Field("defaultDress", &CharacterManager::defaultDress)
        .Field("arrayOfDress", &CharacterManager::arrayOfDress)
        .Field("arrayOfPants", &CharacterManager::arrayOfPants)
        .Field("currentDressNumber", &CharacterManager::currentDressNumber)
        .Field("currentPantNumber", &CharacterManager::currentPantNumber)
        .Field("AutoGetParts", &CharacterManager::AutoGetParts)
        .Field("arrayOfHands", &CharacterManager::arrayOfHands)
        .Field("arrayOfBodyParts", &CharacterManager::arrayOfBodyParts)
        .Field("isInCharacterBar", &CharacterManager::isInCharacterBar)
        .Field("isMale", &CharacterManager::isMale)
        .Field("isFemale", &CharacterManager::isFemale);
    // The quoted names are separate from the member pointers, so renaming a member in C++ does not
    // change the name it is registered under.
    t.Method("InteractedWith", &CharacterManager::InteractedWith)
        .Method("ChangeMyDressTo", &CharacterManager::ChangeMyDressTo)
        .Method("ChangeMyPantTo", &CharacterManager::ChangeMyPantTo)
        .Method("GetActiveDressNumber", &CharacterManager::GetActiveDressNumber)
        .Method("GetActivePantNumber", &CharacterManager::GetActivePantNumber)
        .Method("ResetToCharacterBar", &CharacterManager::ResetToCharacterBar)
        .Method("ResetMyAnimatorEventValues", &CharacterManager::ResetMyAnimatorEventValues)
        .Method("ChangeMySortingOrderAccordingToWorld",
                &CharacterManager::ChangeMySortingOrderAccordingToWorld);
}

// ---------------------------------------------------------------- start

void CharacterManager::BeforeFirstFrame() {
    Interactable::BeforeFirstFrame();
    if (AutoGetParts) {
        // Slots 0 and 1 are written by index below, so the list needs at least two. An arm that is
        // not found, or has no child, leaves its slot as it was.
        if (arrayOfHands.size() < 2) arrayOfHands.resize(2);
        // Active parts only, the root included; the hand is the arm's first child.
        auto find = [](auto&& self, SceneObject& o, std::string_view name) -> SceneObject* {
            // Cuts off the whole branch: a part with the right name under an inactive parent is
            // not found.
            if (!o.activeInHierarchy()) return nullptr;
            if (o.name() == name) return &o;
            for (SceneObject* c : o.transform().children())
                if (SceneObject* f = self(self, *c, name)) return f;
            return nullptr;
        };
        // The lambda is handed itself because it cannot use its own name while its type is still
        // being deduced. The search goes depth first in child order and stops at the first match.
        if (SceneObject* left = find(find, object(), SceneNames::Object::kLeftArm);
            left && left->transform().childCount())
            arrayOfHands[0] = left->transform().child(0);
        if (SceneObject* right = find(find, object(), SceneNames::Object::kRightArm);
            right && right->transform().childCount())
            arrayOfHands[1] = right->transform().child(0);
    }
    // Rebuilt from the character's own areas at each start, so whatever the list held before is
    // dropped.
    arrayOfBodyParts.clear();
    for (PlacingObjectData* area : object().GetComponentsInChildren<PlacingObjectData>(false))
        arrayOfBodyParts.emplace_back(area);
    GetActiveDressNumber();
    GetActivePantNumber();
}

// ---------------------------------------------------------------- clothes

void CharacterManager::ChangeMyDressTo(int index) {
    // A garment that names a dress this character does not have changes nothing: hiding
    // first would leave the character with nothing on.
    if (index < 0 || index >= static_cast<int>(arrayOfDress.size())) return;
    // Everything is hidden first and the chosen dress shown last, so it ends up visible even when
    // it was already the one being worn. currentDressNumber is not written here;
    // GetActiveDressNumber reads it back from what is shown.
    SetShown(defaultDress, false);
    for (const Handle<SceneObject>& d : arrayOfDress) SetShown(d, false);
    SetShown(arrayOfDress[static_cast<size_t>(index)], true);
    // The keys are built from the object's name, so renaming a character in the scene separates it
    // from its saved dress. Without a store the dress still changes but is not remembered.
    if (SettingsStore* store = SettingsStore::current()) {
        store->SetInt(StoreKeys::DressChanged(object().name()), 1);
        store->SetInt(StoreKeys::DressIndex(object().name()), index);
    }
}

// Works like the dress change, except that there is no default garment to hide and nothing is
// saved.
void CharacterManager::ChangeMyPantTo(int index) {
    if (index < 0 || index >= static_cast<int>(arrayOfPants.size())) return;
    for (const Handle<SceneObject>& p : arrayOfPants) SetShown(p, false);
    SetShown(arrayOfPants[static_cast<size_t>(index)], true);
}

void CharacterManager::GetActiveDressNumber() {
    // With no dress shown, as when only the default one is on, the number keeps its earlier value
    // instead of becoming -1.
    if (const int i = HighestShown(arrayOfDress); i >= 0) currentDressNumber = i;
}

void CharacterManager::GetActivePantNumber() {
    if (const int i = HighestShown(arrayOfPants); i >= 0) currentPantNumber = i;
}

void CharacterManager::ResetMyAnimatorEventValues() {
    stopAnimationEvent = false;
}

// ---------------------------------------------------------------- sorting

int CharacterManager::TopOfCharactersNear(float radius, float distance) {
    const Vec3 p = transform().position();
    // Starting from 0 means that an empty spot gives 0 and that neighbours with negative orders
    // cannot pull the result below it.
    int top = 0;
    const uint32_t mask = PhysicsLayers::MaskOf({SceneNames::PhysicsLayer::kInteractableObject});
    for (Collider* c : Physics::OverlapCircle(p.xy(), radius, mask)) {
        SceneObject& o = c->object();
        // The circle also touches the character's own collider. Counting it would add its present
        // order to its next one, and the order would climb with each call.
        if (o.name() == object().name()) continue;
        const CharacterManager* other = o.GetComponent<CharacterManager>();
        if (!other || Vec3::Distance(o.transform().position(), p) > distance) continue;
        top = std::max(top, other->GetHighestSortingOrder());
    }
    return top;
}

int CharacterManager::HeightSortingBase() {
    return TopOfCharactersNear(kBaseRadius, kBaseDistance);
}

void CharacterManager::ChangeMySortingOrderAccordingToWorld() {
    const float y = transform().position().y;
    // Both values are cut to whole numbers before subtracting. With screenHeightFromCenter at 50,
    // y = -2.37 gives 50 + 23 = 73 and y = 1.5 gives 50 - 15 = 35, so the lower character is drawn
    // in front. A neighbour on the same spot with top order 40 lifts the first to 113.
    const int order = TopOfCharactersNear(kOwnRadius, kOwnDistance) +
                      std::abs(static_cast<int>(screenHeightFromCenter) - static_cast<int>(10.f * y));
    ChangeMySortingOrderAccordingToPlace(order, SceneNames::SortingLayer::kDefaultLayer);
    if (isOnGround)
        if (SortOrderManager* manager = SortOrderManager::OnMainCamera()) manager->SortItems();
}

// ---------------------------------------------------------------- the drop

void CharacterManager::SitAtPoint(PlacingObjectData& area, SceneObject& point) {
    PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource.get());
    transform().SetParent(&point, true);
    // Local scale is relative to the parent, so it is set once the point has become the parent.
    transform().SetLocalScale(originalScale);
    // The callback runs after the glide, when the character, the area or the point may be gone.
    // Handles let it notice that and do nothing, where raw pointers would dangle.
    const Handle<CharacterManager> self(this);
    const Handle<PlacingObjectData> areaHandle(&area);
    const Handle<SceneObject> pointHandle(&point);
    TweenSystem::Move(&object(), point.transform().position(), kSeatSeconds)
        .OnComplete([self, areaHandle, pointHandle] {
            CharacterManager* c = self.get();
            PlacingObjectData* a = areaHandle.get();
            SceneObject* pt = pointHandle.get();
            if (!c || !a || !pt) return;
            a->PlayObjectPlacedEvent(pt->transform());
            c->ChangeMySortingOrderAccordingToPlace(a->getSortingOrderToPlace(),
                                                    SceneNames::SortingLayer::kDefaultLayer);
        });
    // The clip starts together with the glide, while the placed event and the new sorting order
    // wait for its end.
    if (area.clipToPlay)
        if (Animator* animator = object().GetComponent<Animator>()) animator->Play(area.clipToPlay->name());
    lastInteractedWithObject = &area.object();
}

// Returns true once the character has been given a place, which ends the search in InteractedWith;
// false lets the caller go on to its next hit. fromAbove is true for hits of the overlap circle
// and false for hits of the downward ray.
bool CharacterManager::TryArea(Collider& hit, PlacingObjectData& area, bool fromAbove) {
    // A character never rests inside a character: not in its own hands or face, which it
    // carries along, nor in another's hand.
    if (area.object().GetComponentInParent<CharacterManager>()) {
        if (!fromAbove) isOnGround = false;
        return false;
    }
    // An area counts only if its collider is listed in arrayOfAreasToCollideWith. The index is
    // kept because FindNearestAvailableChildPointInArea takes the position in that list, not the
    // area itself.
    for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
        if (arrayOfAreasToCollideWith[k].get() != &hit) continue;
        Log::Write(fromAbove ? "Object is dragged inside an area"
                             : "We raycasted and get an area with points or nor..");
        isOnGround = false;
        // An area without points takes the character as its own child. On an overlap it stays
        // where it was let go and gets its order at once.
        if (area.arrayOfPoints.empty()) {
            transform().SetParent(&area.object(), true);
            transform().SetLocalScale(originalScale);
            if (fromAbove) {
                ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(),
                                                     SceneNames::SortingLayer::kDefaultLayer);
            } else {
                const Vec3 p = transform().position();
                const Handle<CharacterManager> self(this);
                const Handle<PlacingObjectData> areaHandle(&area);
                // Keeps x and takes the area's y: let go at (1.2, 3) over an area at y = -0.5, the
                // character glides to (1.2, -0.5) in half a second. The order changes on arrival.
                TweenSystem::Move(&object(), {p.x, area.transform().position().y, 0.f}, kFallOntoAreaSeconds)
                    .OnComplete([self, areaHandle] {
                        CharacterManager* c = self.get();
                        PlacingObjectData* a = areaHandle.get();
                        if (c && a)
                            c->ChangeMySortingOrderAccordingToPlace(a->getSortingOrderToPlace(),
                                                                    SceneNames::SortingLayer::kDefaultLayer);
                    });
            }
            lastInteractedWithObject = &area.object();
            return true;
        }
        const int point = FindNearestAvailableChildPointInArea(static_cast<int>(k));
        if (point == -1) continue;  // no room: the next listed area
        SceneObject* target = area.arrayOfPoints[static_cast<size_t>(point)].get();
        if (!target) continue;
        SitAtPoint(area, *target);
        return true;
    }
    if (!fromAbove) isOnGround = false;
    return false;
}

void CharacterManager::InteractedWith() {
    // TopOfCharactersNear searches this layer alone, so a character has to be on it for others to
    // sort against it. IndexOf gives a negative number for an unknown layer, which must not reach
    // SetLayer.
    if (const int layer = PhysicsLayers::IndexOf(SceneNames::PhysicsLayer::kInteractableObject); layer >= 0)
        object().SetLayer(layer);
    // Cleared for each drop; ResetMyCharacter sets it again if the character ends up back in the
    // bar.
    isInCharacterBar = false;
    // Only the two hands are ever shown or hidden; a slot the scene left empty is skipped.
    for (size_t i = 0; i < 2 && i < arrayOfHands.size(); ++i) SetShown(arrayOfHands[i], true);
    if (PlacingObjectData* own = object().GetComponent<PlacingObjectData>()) own->SetEnabled(true);

    if (!isAllowToChangeAnimation) {
        // Something resting on the character plays its animation: seats are ignored.
        DetectNearestGround(true);
        return;
    }

    const Vec2 p = transform().position().xy();
    std::vector<Collider*> hits;
    Physics::OverlapCircle(p, kOverlapRadius, hits);
    // Ground is only noted during the loop and acted on afterwards, so an area that accepts the
    // character wins even if the ground came earlier in the hits.
    bool groundSeen = false;
    for (Collider* c : hits) {
        if (PlacingObjectData* area = c->object().GetComponent<PlacingObjectData>()) {
            if (TryArea(*c, *area, true)) return;
        } else if (c->object().CompareTag(SceneNames::Tag::kGround)) {
            groundSeen = true;
            isOnGround = true;
        }
    }
    if (groundSeen) {
        // Let go on the ground: the character stands exactly where it is.
        ChangeMySortingOrderAccordingToWorld();
        return;
    }

    // Reached only when no touching area took the character and it touches no ground. As above, an
    // accepting area anywhere along the ray wins over ground, whatever order the hits come in.
    std::vector<RayHit> rays;
    Physics::Raycast(p, {0.f, -3.f}, Physics::kUnlimited, rays);
    bool groundHit = false;
    for (const RayHit& h : rays) {
        if (PlacingObjectData* area = h.collider->object().GetComponent<PlacingObjectData>()) {
            if (arrayOfAreasToCollideWith.empty())
                isOnGround = false;
            else if (TryArea(*h.collider, *area, false))
                return;
        } else if (h.collider->object().CompareTag(SceneNames::Tag::kGround)) {
            isOnGround = true;
            groundHit = true;
        }
    }
    // groundHit is used instead of isOnGround because an area hit later in the loop may have
    // cleared that flag again.
    if (groundHit)
        DetectNearestGround(false);
    else
        ResetMyCharacter();
}

// ---------------------------------------------------------------- nothing caught it

void CharacterManager::ReturnToDragStart() {
    Log::Write("Here");
    // Detached first and moved before the retry, since InteractedWith searches around the
    // character's current position.
    transform().SetParent(nullptr, true);
    transform().SetPosition(ItemMover::previousPosition);
    // The flag limits the retry to one. If the second InteractedWith also ends in
    // ResetMyCharacter, control comes back here with the flag set and takes the other branch;
    // without it, a start with nothing around or below would recurse without end.
    if (!stopRecursion) {
        stopRecursion = true;
        InteractedWith();
    } else {
        // The second try found nothing either: the character stays at the drag start, drawn
        // among the scene's things rather than left on the drag layer.
        ChangeMySortingOrderAccordingToWorld();
    }
    // Cleared on both paths, so the next drop gets a retry of its own.
    stopRecursion = false;
}

void CharacterManager::ResetMyCharacter() {
    transform().SetRotation(originalRotation);
    transform().SetLocalScale(originalScale);
    // A drag from y = -6 goes on to the bar if a point is free, one from y = -3 returns to its
    // start. The bar is tested for null before it is asked for a free point, so the order of these
    // conditions matters.
    CharacterBarController* bar = CharacterBarController::instance.get();
    // A drag that began in the scene (or a scene without a bar, or a bar with no room) goes
    // back to where it began.
    if (ItemMover::previousPosition.y >= kBarLineY || !bar || bar->FirstEmptyStandingPoint() < 0)
        return ReturnToDragStart();

    for (AttacherObjects* tethered : object().GetComponentsInChildren<AttacherObjects>(false))
        tethered->ResetAttacherObject();
    // Relies on the check for a free point above: with none free this call answers 0, and the
    // character would land on top of the one parked there.
    const int i = bar->FindTheNearestChild_WithoutParent(transform());
    SceneObject* point = bar->arrayOfStandingPoints[static_cast<size_t>(i)].get();
    if (!point) return ReturnToDragStart();
    transform().SetParent(point, true);
    // Puts the character exactly on the point at once, with no glide.
    transform().SetLocalPosition({});
    isInCharacterBar = true;
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, SceneNames::SortingLayer::kCharacterLayer);
    const float f = bar->CharacterScalingUpFactor;
    // Replaces the original scale restored above, and must follow SetParent because it is relative
    // to the point. A factor of 0.7 gives (0.7, 0.7, 1).
    transform().SetLocalScale({f, f, 1.f});
    for (const Handle<SceneObject>& h : arrayOfHands) {
        const SceneObject* hand = h.get();
        const PlacingObjectData* area = hand ? hand->GetComponent<PlacingObjectData>() : nullptr;
        if (!area) continue;
        // Things held in the hands do not go into the bar with the character: each one is told to
        // reset itself. A point counts as holding something only with exactly one child, which
        // also makes child(0) valid.
        for (const Handle<SceneObject>& pt : area->arrayOfPoints)
            if (const SceneObject* spot = pt.get(); spot && spot->transform().childCount() == 1)
                if (Interactable* held = spot->transform().child(0)->GetComponent<Interactable>())
                    held->ResetMe();
    }
    CancelCallsLater();
}

// Sets only the parked state, order and scale. Unlike ResetMyCharacter it neither picks a standing
// point nor moves the character, so parent and position are left to the caller.
void CharacterManager::ResetToCharacterBar() {
    isOnGround = false;
    isInCharacterBar = true;
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, SceneNames::SortingLayer::kCharacterLayer);
    const CharacterBarController* bar = CharacterBarController::instance.get();
    // Without a bar, 0.7 stands in, the same as the default of CharacterScalingUpFactor.
    const float f = bar ? bar->CharacterScalingUpFactor : 0.7f;
    transform().SetLocalScale({f, f, 1.f});
    CancelCallsLater();
}

}  // namespace sv
