#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace sv {

AnimationSystem::AnimationSystem() {
    animators_.reserve(256);
    events_.reserve(64);
}

AnimationSystem::~AnimationSystem() = default;

int AnimationSystem::animatorCount() const {
    return static_cast<int>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    // Leaves a hole instead of erasing: this may run in the middle of a stage, when setting
    // an object's active flag disables an animator.
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    *it = nullptr;
    holes_ = true;
}

void AnimationSystem::ComponentDestroyed(Component& component) {
    if (auto* a = dynamic_cast<Animator*>(&component)) Remove(*a);
}

void AnimationSystem::AnimationStage(Engine&, float dt) {
    if (holes_) {
        std::erase(animators_, nullptr);
        holes_ = false;
    }
    events_.clear();
    // Animators enabled during the stage (by an active flag that a curve sets) start next
    // frame: only those present now are stepped.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->Advance(dt, events_);

    // Every pose of the frame is in place before the first event runs. Events may play
    // states, enable animators or destroy objects; none of that adds to this list.
    for (size_t i = 0; i < events_.size(); ++i) {
        const FiredAnimationEvent& e = events_[i];
        SceneObject* o = e.object.get();
        if (!o || o->destroyPending()) continue;
        if (e.event->hasArgument)
            o->CallByName(e.event->function, e.event->argument);
        else
            o->CallByName(e.event->function);
    }
    events_.clear();
}

}  // namespace sv
