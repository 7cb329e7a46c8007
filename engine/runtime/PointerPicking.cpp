/*
 * Turns the primary pointer's press and release into calls on the components of the object under
 * it. pressed_ carries the collider from the press to the release, so the release needs no second
 * query and goes to the object that was pressed.
 */
#include "engine/runtime/PointerPicking.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DrawOrder.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace sv {

namespace {
// Components may add or remove components while handling the call: walk by index over the
// count at the start.
template <class F>
void ForEachActiveComponent(SceneObject& o, F f) {
    const size_t count = o.components().size();
    // The starting count leaves out components added during the calls, and the fresh size check
    // keeps the index valid when some are removed.
    for (size_t i = 0; i < count && i < o.components().size(); ++i)
        if (Component* comp = o.components()[i].get(); comp->isActiveAndEnabled()) f(*comp);
}
}  // namespace

Collider* PointerPicking::pressedCollider() const {
    return pressed_.get();
}

void PointerPicking::PointerStage(Engine&) {
    const InputSystem* input = InputSystem::current();
    PhysicsWorld* physics = PhysicsWorld::current();
    if (!input || !physics) return;
    const PointerState& p = input->pointer();
    // Release comes before press, so a new press in the same frame can't overwrite pressed_ before
    // the old object is told. pressed_ is cleared before the calls, so handlers asking
    // pressedCollider() no longer see the old one.
    if (p.wentUp) {
        Collider* c = pressed_.get();
        pressed_.reset();
        if (c) ForEachActiveComponent(c->object(), [](Component& comp) { comp.PointerReleased(); });
    }
    if (p.wentDown) {
        const Camera* camera = Camera::main();
        if (!camera) return;
        const Vec2 world = camera->ScreenToWorld(p.position);
        Collider* top = DrawOrder::Topmost(physics->OverlapPoint(world, PhysicsLayers::DefaultQueryMask()));
        if (!top) return;
        pressed_ = Handle<Collider>(top);
        ForEachActiveComponent(top->object(), [](Component& comp) { comp.PointerPressed(); });
    }
}

}  // namespace sv
