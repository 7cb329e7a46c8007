#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace sv {

namespace detail {
// What one thread found out about dynamic types being a T: a small table keyed by the
// dynamic type's type_info, a slot overwritten on a collision (the answer is then only
// worked out again).
struct CastMemo {
    static constexpr size_t kSlots = 64;
    const std::type_info* type[kSlots];
    bool is[kSlots];
};
}  // namespace detail

// `c` as a T, or null when it is not one: the answer dynamic_cast gives, but worked out once
// per dynamic type and thread. A failed dynamic_cast walks the type's bases and compares
// their names, and the frame's walks over every component of the UI and GetComponent ask it
// of the same few types hundreds of times a frame.
template <class T>
T* ComponentCast(Component* c) {
    using Plain = std::remove_const_t<T>;
    if constexpr (std::is_same_v<Plain, Component>) {
        return c;
    } else if constexpr (!std::is_base_of_v<Component, Plain>) {
        // An interface beside Component: only dynamic_cast can cross over to it.
        return dynamic_cast<T*>(c);
    } else {
        if (!c) return nullptr;
        // Zero-initialised, so no guard on each use.
        thread_local detail::CastMemo memo;
        const std::type_info* type = &typeid(*c);
        const size_t slot = (reinterpret_cast<uintptr_t>(type) >> 4) % detail::CastMemo::kSlots;
        if (memo.type[slot] != type) {
            memo.is[slot] = dynamic_cast<Plain*>(c) != nullptr;
            memo.type[slot] = type;
        }
        // (Component is never a virtual base, so the cast down needs no look-up.)
        return memo.is[slot] ? static_cast<T*>(c) : nullptr;
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace sv
