#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Component.h"

namespace sv {

namespace detail {
// What one thread found out about dynamic types being a T: a small table keyed by the
// dynamic type's type_info, two ways to a set, the newer first. A third type in one set
// pushes out the older one (whose answer is then only worked out again): where the types'
// records happen to lie can then never make two types that a walk asks about in turn throw
// each other out at every call.
struct CastMemo {
    static constexpr size_t kSets = 64;
    const std::type_info* type[kSets][2];
    bool is[kSets][2];
};
inline size_t CastSet(const std::type_info* type) {
    // The records lie a few dozen bytes apart: a multiplicative hash spreads them.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58);
}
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
        const size_t set = detail::CastSet(type);
        if (memo.type[set][0] != type) {
            if (memo.type[set][1] == type) {
                std::swap(memo.type[set][0], memo.type[set][1]);
                std::swap(memo.is[set][0], memo.is[set][1]);
            } else {
                memo.type[set][1] = memo.type[set][0];
                memo.is[set][1] = memo.is[set][0];
                memo.type[set][0] = type;
                memo.is[set][0] = dynamic_cast<Plain*>(c) != nullptr;
            }
        }
        // (Component is never a virtual base, so the cast down needs no look-up.)
        return memo.is[set][0] ? static_cast<T*>(c) : nullptr;
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace sv
