#pragma once
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace sv {

// Steps the components list[begin, end) of one stepped list, all of one dynamic type.
using StepRange = void (*)(const std::vector<Component*>& list, size_t begin, size_t end);

// How the engine steps components of one dynamic type: for each stepped hook, the loop that
// steps a run of such components, null for a hook the type does not have (SteppedHooksOf).
struct StepperTable {
    const std::type_info* type;  // the dynamic type the loops are for; null for any type
    StepRange physics, frame, late;
};

// The loops that step a run of components of one type in one pass. Where a type lets this
// class reach its hooks (`friend class sv::ComponentStepper;` in the type), the loop calls the
// type's own hook by name, so the compiler can inline it into the loop: no virtual call, and
// what every step of the run reads alike stays in registers. A type that does not, or
// overrides a hook in a way the friend cannot reach, is stepped by a virtual call as before.
// Either way only components that are enabled and started are stepped, and the list is read
// by index at every step, since a hook may add components to it (they wait for the next
// pass: `end` was fixed when the pass began).
class ComponentStepper {
public:
    // The table for components whose dynamic type is exactly T.
    template <class T>
    static const StepperTable* For() {
        return &kTable<T>;
    }
    // The table for a component whose type nobody described: every hook, by virtual call.
    static const StepperTable* Virtual();

private:
    enum class Hook { kPhysics, kFrame, kLate };

    // Whether T's hook can be called by name from here (never for Component itself, whose
    // own hooks are the empty defaults: through Component they must dispatch).
    template <class T, Hook H>
    static constexpr bool kDirect = [] {
        if constexpr (std::is_same_v<T, Component>)
            return false;
        else if constexpr (H == Hook::kPhysics)
            return requires(T& t) { t.T::EveryPhysicsStep(); };
        else if constexpr (H == Hook::kFrame)
            return requires(T& t) { t.T::EveryFrame(); };
        else
            return requires(T& t) { t.T::LateFrame(); };
    }();

    template <class T, Hook H>
    static void Call(Component& c) {
        if constexpr (kDirect<T, H>) {
            T& t = static_cast<T&>(c);
            if constexpr (H == Hook::kPhysics)
                t.T::EveryPhysicsStep();
            else if constexpr (H == Hook::kFrame)
                t.T::EveryFrame();
            else
                t.T::LateFrame();
        } else if constexpr (H == Hook::kPhysics) {
            c.EveryPhysicsStep();
        } else if constexpr (H == Hook::kFrame) {
            c.EveryFrame();
        } else {
            c.LateFrame();
        }
    }

    template <class T, Hook H>
    static void Steps(const std::vector<Component*>& list, size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            if (Component* c = list[i]; c->stepping_) Call<T, H>(*c);
    }

    template <class T>
    static constexpr StepperTable kTable{
        &typeid(T),
        (SteppedHooksOf<T>() & kPhysicsHook) ? &Steps<T, Hook::kPhysics> : nullptr,
        (SteppedHooksOf<T>() & kFrameHook) ? &Steps<T, Hook::kFrame> : nullptr,
        (SteppedHooksOf<T>() & kLateHook) ? &Steps<T, Hook::kLate> : nullptr,
    };
};

}  // namespace sv
