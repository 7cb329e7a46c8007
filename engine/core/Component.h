#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace sv {

class SceneObject;
class Transform;
class ComponentType;
class ComponentStepper;  // a component type may befriend it (see ComponentStepper.h)
struct ContactInfo;

// The base of every behaviour attached to a scene object. The engine calls the lifecycle
// hooks in this order:
//   AtCreation        once, when the component exists and its object is active in the
//                     hierarchy (for an inactive object: when it first becomes active)
//   WhenEnabled       each time it becomes enabled on an active object
//   BeforeFirstFrame  once, before its first physics or per-frame step
//   EveryPhysicsStep  each fixed step of 0.02 s game time
//   EveryFrame        each frame
//   LateFrame         each frame, after tweens and animators
//   WhenDisabled      each time it stops being enabled on an active object
//   AtDestruction     once, when it is removed (only if AtCreation ran)
// The contact and pointer hooks come from the physics room.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Components live in slabs of their size (ComponentSlabs); a virtual destructor makes
    // every delete pass the size of the type being destroyed.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

    SceneObject& object() const { return *object_; }
    // True once the component is attached to an object (object() may be called).
    bool attached() const { return object_ != nullptr; }
    Transform& transform() const;
    HandleId handleId() const { return handleId_; }
    // The registered type, or null for a type that was never registered.
    const ComponentType* type() const { return type_; }
    // The registered name, or "Component" for an unregistered type.
    std::string_view typeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not yet destroyed.
    bool isActiveAndEnabled() const;
    bool destroyPending() const { return destroyPending_; }

    // Starts a timed sequence owned by this component; it runs at once up to its first wait.
    SequenceId StartSequence(Sequence sequence);
    // Ends one sequence of this component / every sequence of this component.
    void StopSequence(SequenceId id);
    void StopAllSequences();
    // Number of sequences of this component still running.
    int RunningSequenceCount() const;

    // Calls the registered method `method` of this component after `seconds` of game time.
    void CallLater(std::string_view method, float seconds);
    // Cancels every pending delayed call of this component.
    void CancelCallsLater();
    // True when a delayed call of `method` is pending.
    bool IsCallLaterPending(std::string_view method) const;

    // Contact hooks: a collider of this object began / ended touching `contact.other`.
    virtual void ContactBegin(const ContactInfo&) {}
    virtual void ContactEnd(const ContactInfo&) {}
    // Pointer hooks: the primary pointer went down over / up after this object's collider.
    virtual void PointerPressed() {}
    virtual void PointerReleased() {}

protected:
    virtual void AtCreation() {}
    virtual void WhenEnabled() {}
    virtual void BeforeFirstFrame() {}
    virtual void EveryPhysicsStep() {}
    virtual void EveryFrame() {}
    virtual void LateFrame() {}
    virtual void WhenDisabled() {}
    virtual void AtDestruction() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class TypeRegistry;
    friend class ComponentType;
    friend class ComponentStepper;
    friend class SteppedList;
    SceneObject* object_ = nullptr;
    HandleId handleId_{};
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // AtCreation ran
    bool started_ = false;  // BeforeFirstFrame ran
    bool live_ = false;     // WhenEnabled ran and WhenDisabled has not since
    bool destroyPending_ = false;
    bool stepping_ = false;  // live and started: the stepped passes step it
    bool removed_ = false;   // hooks done, handle gone; freed at the end of destruction
};

// The stepped hooks a component type may have: the engine steps a component only in the
// passes whose hooks its type overrides.
enum SteppedHook : uint8_t {
    kPhysicsHook = 1,  // EveryPhysicsStep
    kFrameHook = 2,    // EveryFrame
    kLateHook = 4,     // LateFrame
    kAllSteppedHooks = 7,
};

// The stepped hooks that T or one of its bases between it and Component declares: a
// using-declaration in a class derived from T names the hook where it was last declared, so
// the member pointer's class tells whether anyone overrode Component's. A final class cannot
// be probed and counts as having all three.
template <class T>
constexpr uint8_t SteppedHooksOf() {
    if constexpr (std::is_final_v<T>) {
        return kAllSteppedHooks;
    } else {
        struct Probe : T {
            using T::EveryFrame;
            using T::EveryPhysicsStep;
            using T::LateFrame;
        };
        using Base = void (Component::*)();
        uint8_t hooks = 0;
        if (!std::is_same_v<decltype(&Probe::EveryPhysicsStep), Base>) hooks |= kPhysicsHook;
        if (!std::is_same_v<decltype(&Probe::EveryFrame), Base>) hooks |= kFrameHook;
        if (!std::is_same_v<decltype(&Probe::LateFrame), Base>) hooks |= kLateHook;
        return hooks;
    }
}

// A handle of type T to the component behind `h`, or empty when it is not a T.
template <class T>
Handle<T> HandleCast(const Handle<Component>& h) {
    return Handle<T>(dynamic_cast<T*>(h.get()));
}

}  // namespace sv
