#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"

namespace sv {

class SceneObject;
class Component;
class TweenSystem;

using TweenId = uint64_t;
using TweenValue = std::array<float, 4>;
// Writes the tweened value to its target. `t` is the eased progress; at 1 write `to` exactly.
using TweenApply = void (*)(SceneObject& target, Component* component, const TweenValue& from,
                            const TweenValue& to, float t);

// A started tween, to set its ease, delay or completion right after starting it. Empty
// (all calls do nothing) when the tween could not start.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(TweenId id) : id_(id) {}
    TweenRef& SetEase(Ease ease);
    // Waits `seconds` of game time before moving.
    TweenRef& SetDelay(float seconds);
    // Runs once when the tween reaches its end (never if it is paused, killed or its target
    // is destroyed first).
    TweenRef& OnComplete(std::function<void()> done);
    // Still running (or paused)?
    bool IsActive() const;
    // Stops it; with `complete` it first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    TweenId id() const { return id_; }

private:
    TweenId id_ = 0;
};

// Property tweens in game time, stepped after the delayed calls and sequences of a frame.
// Completions of tweens that end in the same frame run in the order the tweens started,
// after every tween of that frame has been applied.
class TweenSystem : public EngineModule, public CurrentInstance<TweenSystem> {
public:
    TweenSystem();
    ~TweenSystem() override;

    // The system of the running engine (null when none is installed).

    // Transform tweens. A null target starts nothing.
    static TweenRef Move(SceneObject* target, Vec3 worldPosition, float duration);
    static TweenRef LocalMove(SceneObject* target, Vec3 localPosition, float duration);
    static TweenRef LocalMoveX(SceneObject* target, float x, float duration);
    static TweenRef LocalMoveY(SceneObject* target, float y, float duration);
    // Turns to the world z angle (degrees) the shortest way round.
    static TweenRef Rotate(SceneObject* target, float degrees, float duration);
    static TweenRef LocalRotate(SceneObject* target, float degrees, float duration);
    // Turns by `degrees` (a full turn is 360), from the present world angle.
    static TweenRef RotateBy(SceneObject* target, float degrees, float duration);
    static TweenRef Scale(SceneObject* target, Vec3 localScale, float duration);
    static TweenRef Scale(SceneObject* target, float uniformScale, float duration);

    // A tween of any property: `apply` writes values between `from` and `to`. When
    // `component` is given, the tween is dropped once that component is gone too.
    static TweenRef Custom(SceneObject* target, Component* component, TweenValue from, TweenValue to,
                           float duration, TweenApply apply);

    // Pauses every tween of this object's transform: they stop where they are and their
    // completions never run unless they are played again.
    static void Pause(SceneObject* target);
    static void Play(SceneObject* target);
    // Kills every tween of this object (completing them first when `complete`).
    static void Kill(SceneObject* target, bool complete = false);
    // Number of live tweens on this object.
    static int CountFor(const SceneObject* target);
    int Count() const { return static_cast<int>(tweens_.size()); }

    void TweenStage(Engine& engine, float dt) override;

private:
    friend class TweenRef;
    struct Tween {
        TweenId id = 0;
        Handle<SceneObject> target;
        Handle<Component> component;
        bool hasComponent = false;
        TweenValue from{}, to{};
        double duration = 0.0;
        double elapsed = 0.0;
        double delay = 0.0;
        Ease ease = Ease::OutQuad;
        TweenApply apply = nullptr;
        std::function<void()> onComplete;
        bool paused = false;
        bool dead = false;
    };
    Tween* Find(TweenId id);
    TweenRef Add(SceneObject* target, Component* component, TweenValue from, TweenValue to, float duration,
                 TweenApply apply);
    void Finish(Tween& t);

    std::vector<Tween> tweens_;
    std::vector<std::function<void()>> completions_;  // reused every frame
    TweenId lastId_ = 0;
};

}  // namespace sv
