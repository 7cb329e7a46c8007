#include "game/characters/TeaPot.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactInfo.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/SoundManager.h"

namespace sv {

SV_REGISTER_COMPONENT(TeaPot).NeedsOnObject<Interactable>().NeedsOnObject<Collider>("a 2D collider");

namespace {
constexpr std::string_view kCup = "cup";
constexpr float kMoveSeconds = 1.f;
constexpr float kTiltSeconds = 1.f;
constexpr float kTilt = 14.f;  // degrees
constexpr float kFillSeconds = 1.5f;
constexpr float kWaitSeconds = 1.f;
constexpr float kEmptySeconds = 0.5f;
}  // namespace

void TeaPot::Reflect(TypeBuilder& t) {
    t.Field("TeaPS", &TeaPot::TeaPS)
        .Field("Tea", &TeaPot::Tea)
        .Field("PourningSound", &TeaPot::PourningSound)
        .Field("pourPosition", &TeaPot::pourPosition)
        .Field("isPouring", &TeaPot::isPouring);
    t.Method("WaterDelay", &TeaPot::WaterDelay);
}

void TeaPot::ContactBegin(const ContactInfo& contact) {
    if (!contact.other || contact.other->object().name() != kCup) return;
    // Only the teapot in the player's hand pours: not one resting on the floor that the cup
    // (or anything else carried) is pushed into, and not twice at once.
    if (isPouring || transform().parent() || ItemMover::selectedItem.get() != &object()) return;
    isPouring = true;
    ItemMover::selectedItem.reset();
    if (Interactable* item = object().GetComponent<Interactable>()) item->isAllowToDrag = false;
    const Handle<TeaPot> self(this);
    TweenSystem::LocalMove(&object(), pourPosition, kMoveSeconds).OnComplete([self] {
        TeaPot* pot = self.get();
        if (!pot) return;
        TweenSystem::Rotate(&pot->object(), kTilt, kTiltSeconds).OnComplete([self] {
            TeaPot* pot = self.get();
            if (!pot) return;
            if (SoundManager* sound = SoundManager::instance.get()) sound->PlayLoop(pot->PourningSound);
            if (ParticleSystem* stream = pot->TeaPS.get()) stream->Play();
            SceneObject* tea = pot->Tea.get();
            if (!tea) return pot->StopPouring();
            TweenSystem::Scale(tea, 1.f, kFillSeconds).OnComplete([self] {
                if (TeaPot* pot = self.get()) pot->StopPouring();
            });
        });
    });
}

void TeaPot::StopPouring() {
    if (ParticleSystem* stream = TeaPS.get()) stream->Stop();
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopLoop();
    CallLater("WaterDelay", kWaitSeconds);
}

void TeaPot::WaterDelay() {
    const Handle<TeaPot> self(this);
    TweenSystem::Rotate(&object(), 0.f, kTiltSeconds).OnComplete([self] {
        TeaPot* pot = self.get();
        if (!pot) return;
        pot->isPouring = false;
        if (Interactable* item = pot->object().GetComponent<Interactable>()) item->ResetMe();
        if (SceneObject* tea = pot->Tea.get()) TweenSystem::Scale(tea, 0.f, kEmptySeconds);
    });
}

// A pour cut short (the teapot switched off with its corner) leaves no stream or loop behind.
void TeaPot::WhenDisabled() {
    if (!isPouring) return;
    if (ParticleSystem* stream = TeaPS.get()) stream->Stop();
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopLoop();
}

}  // namespace sv
