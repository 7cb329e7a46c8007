#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace sv {

class AnimationSystem;
struct FiredAnimationEvent;

// Plays the states of a controller on its object and the objects below it, in game time,
// in the animation stage of each frame (after tweens, so an animated property wins).
//
// - When created it records the default pose (the present value of every property any state
//   animates) and enters the default state (the controller's first) at its start.
// - Only while enabled does it advance; disabling it holds the pose and the play head,
//   enabling it again goes on from there.
// - A looping state wraps; a non-looping one stops at its end and keeps writing its last
//   pose until another state is played.
// - Each event fires once each time the play head passes it: in the frame in which the head
//   reaches its time, an event at 0 with the first frame of each pass, an event at the very
//   end with the last. Events run after every animator of the frame has been applied.
// - Bindings (target objects, components, fields) are found when a state starts; an object
//   or component that cannot be found is logged once and that curve is left out.
class Animator : public Component {
public:
    // Scene data: the states to play. Setting another controller later re-records the pose
    // and enters its default state on the next animation stage.
    std::shared_ptr<const AnimatorController> controller;

    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    // Restarts the state called `state` from its beginning (also when it is playing). An
    // unknown name writes one log line and changes nothing. Callable by name.
    void Play(const std::string& state);
    // Puts every animated property back to the default pose and restarts the default state.
    // Callable by name.
    void Rebind();

    // The name of the state playing (empty when there is no controller).
    const std::string& currentStateName() const;
    // Play head in lengths of the state's clip, passes included (2.25: a quarter into the
    // third pass); 1 once a non-looping state has ended; 1 for a state without a clip.
    float normalizedTime() const;
    // True once a non-looping state has reached its end (always for a state without a clip).
    bool stateFinished() const;
    // The clip of the playing state, or null.
    const AnimationClip* currentClip() const;

    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    friend class AnimationSystem;

    // One curve bound to its target for the state playing.
    struct Binding {
        const AnimationCurve* curve = nullptr;
        Handle<SceneObject> object;
        Handle<Component> component;  // Field curves only
        uint32_t key = 0;             // the key segment found last, where the next search starts
    };
    // The value a property had when the pose was recorded.
    struct PoseEntry {
        AnimatedProperty property = AnimatedProperty::PositionX;
        const FieldInfo* field = nullptr;
        Handle<SceneObject> object;
        Handle<Component> component;
        float number = 0.f;
        Value value;
    };

    // Advances by `dt` game seconds, applies the pose and queues the events passed.
    void Advance(float dt, std::vector<FiredAnimationEvent>& events);
    void UseController();
    void EnterState(int index);
    void RecordPose();
    void Sample(float time);
    void QueueEvents(float from, float to, std::vector<FiredAnimationEvent>& events);
    // The target of `curve` below this object (and its component for Field curves); false
    // when something is missing.
    bool Resolve(const AnimationCurve& curve, SceneObject*& object, Component*& component) const;

    std::shared_ptr<const AnimatorController> inUse_;  // the controller the pose and state belong to
    int state_ = -1;
    float time_ = 0.f;  // seconds into the present pass
    int passes_ = 0;    // completed passes of a looping state
    bool finished_ = false;
    bool passStart_ = true;        // events at the very start of the pass are still due
    uint32_t bindGeneration_ = 0;  // changes whenever the bindings are rebuilt
    std::vector<Binding> bindings_;
    std::vector<PoseEntry> pose_;
};

}  // namespace sv
