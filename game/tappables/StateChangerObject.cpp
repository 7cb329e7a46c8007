/*
 * Steps an object through a list of sprites or animation clips, one entry per tap, starting over
 * after the last. isSpriteBased picks the list, and touchCount carries the position from tap to
 * tap.
 */
#include "game/tappables/StateChangerObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/CameraController.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(StateChangerObject);

void StateChangerObject::Reflect(TypeBuilder& t) {
    t.Field("isSpriteBased", &StateChangerObject::isSpriteBased)
        .Field("arrayOfSpritesToChangeWith", &StateChangerObject::arrayOfSpritesToChangeWith)
        .Field("arrayOfAnimatioinClips", &StateChangerObject::arrayOfAnimatioinClips)
        .Field("tappingSound", &StateChangerObject::tappingSound)
        .Field("TabParticle", &StateChangerObject::TabParticle)
        .Field("touchCount", &StateChangerObject::touchCount);
}

void StateChangerObject::BeforeFirstFrame() {
    // IndexOf gives a negative number for an unknown layer; the object then keeps the layer it
    // has.
    if (const int layer = PhysicsLayers::IndexOf("TappableObject"); layer >= 0) object().SetLayer(layer);
}

void StateChangerObject::StartActivity() {
    // Leaves before the camera hold is set, so a disabled component ignores the tap entirely.
    if (!enabled()) return;
    CameraController::stop = true;
    TappableKit::PlayEffect(tappingSound);
    if (ParticleSystem* p = TabParticle.get()) p->Play();

    // An empty list (reported by the content check) shows nothing and keeps the count.
    const size_t count = isSpriteBased ? arrayOfSpritesToChangeWith.size() : arrayOfAnimatioinClips.size();
    if (count == 0) return;
    int i = touchCount;
    // Wraps here, not after the increment: with 3 entries the third tap leaves touchCount at 3,
    // and the fourth finds it out of range and shows entry 0. A negative count also restarts at 0.
    if (i < 0 || static_cast<size_t>(i) >= count) {
        i = 0;
        touchCount = 0;
    }
    if (isSpriteBased) {
        if (SpriteRenderer* r = object().GetComponent<SpriteRenderer>())
            r->sprite = arrayOfSpritesToChangeWith[static_cast<size_t>(i)];
    } else {
        TappableKit::PlayStateOf(object().GetComponent<Animator>(),
                                 arrayOfAnimatioinClips[static_cast<size_t>(i)]);
    }
    touchCount = i + 1;
}

void StateChangerObject::StopActivity() {
    CameraController::stop = false;
}

}  // namespace sv
