/*
 * Reacts to an item landing on the placement area beside it: an instrument is sent back, while
 * food or a full glass is shrunk to nothing with the eating mouth shown. The subscription to the
 * area lasts from WhenEnabled to WhenDisabled. OnPlaced starts the shrinking tween, and its
 * completion callback restores the mouth, then sends a glass home empty or hides and detaches the
 * food.
 */
#include "game/characters/EatingHandler.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/characters/FillGlassScript.h"
#include "game/characters/MusicAndAnimationHandler.h"
#include "game/core/GameManager.h"
#include "game/core/Interactable.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundManager.h"

namespace sv {

SV_REGISTER_COMPONENT(EatingHandler).NeedsOnObject<PlacingObjectData>();

namespace {
constexpr std::string_view kLiquid = "liquid";

// An empty handle is skipped, so a character may lack either mouth picture.
void SetShown(const Handle<SceneObject>& h, bool shown) {
    if (SceneObject* o = h.get()) o->SetActive(shown);
}

void PlayEffect(const std::shared_ptr<const AudioClip>& clip) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(clip);
}
}  // namespace

void EatingHandler::Reflect(TypeBuilder& t) {
    t.Field("mouthNotEating", &EatingHandler::mouthNotEating)
        .Field("mouthEating", &EatingHandler::mouthEating)
        .Field("eatingSound", &EatingHandler::eatingSound)
        .Field("drinkingSound", &EatingHandler::drinkingSound);
}

void EatingHandler::WhenEnabled() {
    if (PlacingObjectData* area = object().GetComponent<PlacingObjectData>())
        area->OnObjectPlaced.Add(this, [this](Transform& point) { OnPlaced(point); });
}

// The subscription is removed under the same key, `this`, that Add was given; left in place, it
// would still lead into a disabled handler.
void EatingHandler::WhenDisabled() {
    if (PlacingObjectData* area = object().GetComponent<PlacingObjectData>())
        area->OnObjectPlaced.Remove(this);
}

void EatingHandler::ShowEating(bool eating) {
    SetShown(mouthEating, eating);
    SetShown(mouthNotEating, !eating);
}

void EatingHandler::OnPlaced(Transform& point) {
    if (point.childCount() == 0) return;
    SceneObject& item = *point.child(0);
    Interactable* draggable = item.GetComponent<Interactable>();
    // An instrument is no food: it goes back where it came from, uneaten.
    if (MusicAndAnimationHandler::IsInstrument(item.name())) {
        if (draggable) draggable->ResetMe();
        return;
    }
    ShowEating(true);
    const bool drink = item.CompareTag(kLiquid);
    if (drink) {
        const FillGlassScript* glass = item.GetComponent<FillGlassScript>();
        // A drink without a FillGlassScript is treated like an empty glass.
        if (!glass || !glass->isGlassFull) {
            // An empty glass only opens the mouth. It stays on the mouth, drawn as a hand's
            // things are, not left on the carried items' layer.
            if (draggable) draggable->SetActiveRenderersLayer(SceneNames::SortingLayer::kDefault);
            return;
        }
        PlayEffect(drinkingSound);
    } else {
        PlayEffect(eatingSound);
    }
    // Being eaten it cannot be taken away: a drag would end in a hand that holds nothing.
    if (draggable) draggable->isAllowToDrag = false;
    // The tween outlasts this call, so the callback holds handles instead of pointers. If the
    // mouth is gone the item is still dealt with, and if the item is gone the mouth still returns
    // to its resting look.
    const Handle<EatingHandler> self(this);
    const Handle<SceneObject> eaten(&item);
    TweenSystem::Scale(&item, 0.f, GameManager::gameSpeed).OnComplete([self, eaten, drink] {
        SceneObject* o = eaten.get();
        EatingHandler* mouth = self.get();
        if (mouth) mouth->ShowEating(false);
        if (!o) return;
        Interactable* it = o->GetComponent<Interactable>();
        if (drink) {
            // Emptied clears the level and the full flag, so the same glass placed again before a
            // refill only opens the mouth. Filling it up allows dragging again.
            if (FillGlassScript* glass = o->GetComponent<FillGlassScript>()) glass->Emptied();
            if (it) it->ResetMe();
        } else {
            if (it) it->ResetMe();
            o->SetActive(false);
            o->transform().SetParent(nullptr, true);
        }
    });
}

}  // namespace sv
