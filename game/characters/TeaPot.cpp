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
    StartSequence(Pour());
}

// The pour is one timed sequence of the teapot from the contact to its return, so that its
// still moments (the tea rising, the pause before tilting back) still count as under way.
Sequence TeaPot::Pour() {
    TweenSystem::LocalMove(&object(), pourPosition, kMoveSeconds);
    co_await Wait(kMoveSeconds);
    TweenSystem::Rotate(&object(), kTilt, kTiltSeconds);
    co_await Wait(kTiltSeconds);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayLoop(PourningSound);
    if (ParticleSystem* stream = TeaPS.get()) stream->Play();
    if (SceneObject* tea = Tea.get()) TweenSystem::Scale(tea, 1.f, kFillSeconds);
    co_await Wait(kFillSeconds);
    if (ParticleSystem* stream = TeaPS.get()) stream->Stop();
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopLoop();
    co_await Wait(kWaitSeconds);
    WaterDelay();
}

void TeaPot::WaterDelay() {
    StartSequence(BackHome());
}

Sequence TeaPot::BackHome() {
    TweenSystem::Rotate(&object(), 0.f, kTiltSeconds);
    co_await Wait(kTiltSeconds);
    isPouring = false;
    if (Interactable* item = object().GetComponent<Interactable>()) item->ResetMe();
    if (SceneObject* tea = Tea.get()) TweenSystem::Scale(tea, 0.f, kEmptySeconds);
}

// A pour cut short (the teapot switched off with its corner) leaves no stream or loop behind.
void TeaPot::WhenDisabled() {
    if (!isPouring) return;
    if (ParticleSystem* stream = TeaPS.get()) stream->Stop();
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopLoop();
}

}  // namespace sv
