/*
 * Raises a liquid sprite's height in timed steps and keeps the level in the settings store.
 * FillGlassWithLiquid starts the Fill sequence, which ends by itself at the full level or is cut
 * short by DonotFillGlassWithLiquid. Both ways pass through StopFilling, which stores the level
 * and clears filling_ so that a new start is accepted. BeforeFirstFrame applies the stored level
 * to the sprite.
 */
#include "game/characters/FillGlassScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"

namespace sv {

SV_REGISTER_COMPONENT(FillGlassScript)
    .NeedsOnObject<Interactable>()
    .NeedsOnObject<AudioSource>("the filling sound");

namespace {
constexpr float kStepSeconds = 0.1f;
constexpr float kPourDelaySeconds = 0.8f;
constexpr std::string_view kLiquid = "liquid";
}  // namespace

void FillGlassScript::Reflect(TypeBuilder& t) {
    t.Field("maxHeightForLiquid", &FillGlassScript::maxHeightForLiquid)
        .Field("liquidOffset", &FillGlassScript::liquidOffset)
        .Field("isGlassFull", &FillGlassScript::isGlassFull)
        .Field("hasLiquid", &FillGlassScript::hasLiquid)
        .Field("liquid", &FillGlassScript::liquid)
        .Field("yFill", &FillGlassScript::yFill);
    t.Method("FillGlassWithLiquid", &FillGlassScript::FillGlassWithLiquid)
        .Method("DonotFillGlassWithLiquid", &FillGlassScript::DonotFillGlassWithLiquid);
}

SpriteRenderer* FillGlassScript::LiquidSprite() const {
    SceneObject* l = liquid.get();
    return l ? l->GetComponent<SpriteRenderer>() : nullptr;
}

float FillGlassScript::LiquidHeight() const {
    const SpriteRenderer* r = LiquidSprite();
    return r ? r->size.y : 0.f;
}

void FillGlassScript::SetLiquidHeight(float h) {
    if (SpriteRenderer* r = LiquidSprite()) r->size = {r->size.x, h};
}

void FillGlassScript::BeforeFirstFrame() {
    // The first child, if there is one, replaces whatever object the liquid field was given.
    if (transform().childCount() > 0) liquid = transform().child(0);
    SettingsStore* store = SettingsStore::current();
    if (!store) return;
    const SceneObject* l = liquid.get();
    const std::string liquidKey = l ? l->name() : std::string();
    // The scene-state gate: only 1 brings back what was stored; nothing of the game writes
    // it, so glasses start empty.
    const int gate = store->GetInt(object().engine().activeSceneName());
    if (gate == 0) {
        store->SetInt(object().name(), 0);
        if (l) store->SetFloat(liquidKey, 0.f);
    } else if (gate == 1) {
        const int full = store->GetInt(object().name());
        if (full == 1) isGlassFull = true;
    }
    // The level is read whatever the gate was; after gate 0 it is the 0 just written.
    const float stored = l ? store->GetFloat(liquidKey) : 0.f;
    SetLiquidHeight(stored);
    hasLiquid = stored > 0.f;
}

void FillGlassScript::FillGlassWithLiquid() {
    // A second start would run a second chain of steps; a glass in the player's hand is
    // not under the tap.
    if (filling_ || ItemMover::selectedItem.get() == &object()) return;
    filling_ = true;
    hasLiquid = true;
    // A stop before the first step stores the level the glass has, not an old one.
    yFill = LiquidHeight();
    const SceneObject* l = liquid.get();
    // The 0.8 s wait before pouring is skipped when the liquid object is tagged "liquid"; without
    // a liquid object the wait applies.
    StartSequence(Fill(!(l && l->CompareTag(kLiquid))));
}

Sequence FillGlassScript::Fill(bool delayed) {
    if (delayed) co_await Wait(kPourDelaySeconds);
    if (AudioSource* sound = object().GetComponent<AudioSource>()) sound->Play();
    for (;;) {
        // With the default offset 0.25 and maximum 1, an empty glass goes through 0.25, 0.5, 0.75
        // and 1: four steps with three waits, about 0.3 s. liquidOffset must be above 0 for the
        // level to reach the maximum and end the loop.
        yFill = LiquidHeight() + liquidOffset;
        SetLiquidHeight(yFill);
        if (yFill >= maxHeightForLiquid) break;
        co_await Wait(kStepSeconds);
    }
    // The last step can overshoot: from 0.9 it reaches 1.15, and the sprite is set back to 1.
    // yFill keeps 1.15, which StopFilling takes as full.
    SetLiquidHeight(maxHeightForLiquid);
    isGlassFull = true;
    StopFilling();  // the sequence running this ends by itself
}

void FillGlassScript::DonotFillGlassWithLiquid() {
    // The sequences are stopped first; a Fill still waiting would otherwise wake and raise the
    // level after the stop.
    StopAllSequences();
    StopFilling();
}

void FillGlassScript::StopFilling() {
    if (AudioSource* sound = object().GetComponent<AudioSource>()) sound->Stop();
    filling_ = false;
    SettingsStore* store = SettingsStore::current();
    const SceneObject* l = liquid.get();
    if (yFill < maxHeightForLiquid) {
        if (store && l) store->SetFloat(l->name(), yFill);
    } else {
        if (store && l) store->SetFloat(l->name(), maxHeightForLiquid);
        if (Interactable* item = object().GetComponent<Interactable>()) item->isAllowToDrag = true;
    }
}

void FillGlassScript::Emptied() {
    SetLiquidHeight(0.f);
    isGlassFull = false;
}

}  // namespace sv
