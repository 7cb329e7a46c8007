#pragma once
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Handle.h"

namespace sv {

class Animator;

// An event whose time a play head passed this frame, waiting to be called.
struct FiredAnimationEvent {
    Handle<SceneObject> object;                 // the animator's object
    std::shared_ptr<const AnimationClip> clip;  // keeps `event` alive while it waits
    const AnimationEvent* event = nullptr;
};

// Steps every enabled animator in the animation stage of the frame, in the order they were
// enabled, then calls the events they passed in that same order. Game time: a time scale
// of 0 freezes every animator.
class AnimationSystem : public EngineModule, public CurrentInstance<AnimationSystem> {
public:
    AnimationSystem();
    ~AnimationSystem() override;

    // The system of the running engine (null when none is installed).
    // Number of enabled animators.
    int animatorCount() const;

    // 7. Advances every enabled animator by `dt` game seconds, then calls the events passed.
    void AnimationStage(Engine& engine, float dt) override;
    // Forgets an animator that is removed.
    void ComponentDestroyed(Component& component) override;

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);

    std::vector<Animator*> animators_;         // enabled ones; null where one left during a stage
    std::vector<FiredAnimationEvent> events_;  // reused every frame
    bool holes_ = false;
};

}  // namespace sv
