#pragma once

namespace sv {

class Engine;
class SceneObject;
class Component;

// A room of the runtime (physics, tweens, animation, rendering, audio, input...) that the
// engine steps at its fixed places in the frame. Each hook is optional. See Engine::Step for
// the order.
class EngineModule {
public:
    virtual ~EngineModule() = default;

    // 1. Take the frame's input snapshot.
    virtual void InputStage(Engine&) {}
    // 2. After the components' physics step, once per fixed step of `dt` game seconds:
    //    simulate, then dispatch the buffered contacts.
    virtual void PhysicsStage(Engine&, float /*dt*/) {}
    // 3. Pointer press / release on colliders.
    virtual void PointerStage(Engine&) {}
    // 6. Advance tweens by `dt` game seconds, then run their completions.
    virtual void TweenStage(Engine&, float /*dt*/) {}
    // 7. Advance animators by `dt` game seconds, then fire their events.
    virtual void AnimationStage(Engine&, float /*dt*/) {}
    // 8. After the components' late step: the GUI pass.
    virtual void GuiStage(Engine&) {}
    // 10. Hand the frame's results (draw list, audio state) to the frontend.
    virtual void PresentStage(Engine&) {}

    // An object (with all its components) or a lone component is about to be removed.
    virtual void ObjectDestroyed(SceneObject&) {}
    virtual void ComponentDestroyed(Component&) {}
};

}  // namespace sv
