/*
 * Turns the touch of a carried brush on a face into a stroke that runs by itself. ContactBegin
 * takes the brush out of the player's hand and tilts it; the end of that tween starts
 * AnimationDelay, which waits and tilts back, and the end of the second tween sends the item home.
 * Each step finds the brush through a handle, so the chain stops if the brush is destroyed on the
 * way.
 */
#include "game/characters/BrushCollision.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactInfo.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/SceneNames.h"

namespace sv {

SV_REGISTER_COMPONENT(BrushCollision).NeedsOnObject<Interactable>().NeedsOnObject<Collider>("a 2D collider");

namespace {
constexpr float kTilt = 12.f;  // degrees
constexpr float kTiltSeconds = 0.5f;
constexpr float kHoldSeconds = 0.5f;
}  // namespace

void BrushCollision::Reflect(TypeBuilder& t) {
    t.Field("WaterPot", &BrushCollision::WaterPot)
        .Field("tmp", &BrushCollision::tmp)
        .Field("RotateSound", &BrushCollision::RotateSound);
}

void BrushCollision::ContactBegin(const ContactInfo& contact) {
    if (!contact.other || !contact.other->object().CompareTag(SceneNames::Tag::kChrface)) return;
    Log::Write("collided krtaa hai");
    // Only the brush in the player's hand strokes: not one resting somewhere that a carried
    // face is pushed into, and not again while a stroke is under way.
    if (transform().parent() || ItemMover::selectedItem.get() != &object()) return;
    // With the selection empty, a further contact during the stroke fails the check above.
    ItemMover::selectedItem.reset();
    if (Interactable* item = object().GetComponent<Interactable>()) item->isAllowToDrag = false;
    tmp = &contact.other->object();
    const Handle<BrushCollision> self(this);
    TweenSystem::Rotate(&object(), kTilt, kTiltSeconds).OnComplete([self] {
        if (BrushCollision* brush = self.get()) brush->StartSequence(brush->AnimationDelay());
    });
}

// The sequence itself ends as soon as the tilt back has started; the tween's callback does what is
// left.
Sequence BrushCollision::AnimationDelay() {
    co_await Wait(kHoldSeconds);
    const Handle<BrushCollision> self(this);
    TweenSystem::Rotate(&object(), 0.f, kTiltSeconds).OnComplete([self] {
        BrushCollision* brush = self.get();
        if (!brush) return;
        if (Animator* animator = brush->object().GetComponent<Animator>()) animator->SetEnabled(false);
        if (Interactable* item = brush->object().GetComponent<Interactable>()) item->ResetMe();
        Log::Write("Yaha tk b aataa hai");
    });
}

}  // namespace sv
