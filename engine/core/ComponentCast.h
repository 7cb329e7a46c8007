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
// pushes out the older one (whose answer is then only worked out again), so where the types'
// records happen to lie can never make two types that a walk asks about in turn throw each
// other out at every call. A hit is never moved: asking writes nothing.
struct CastMemo {
    static constexpr size_t kSets = 64;
    const std::type_info* type[kSets][2];
    bool is[kSets][2];
};
inline size_t CastSet(const std::type_info* type) {
    // The records lie a few dozen bytes apart: a multiplicative hash spreads them.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58);
}
// The rest of a look-up that missed the newer way: out of line, so that the common case
// stays small enough to be inlined into every walk.
template <class Plain>
[[gnu::noinline]] bool CastMiss(CastMemo& memo, size_t set, const std::type_info* type, Component* c) {
    if (memo.type[set][1] == type) return memo.is[set][1];
    memo.type[set][1] = memo.type[set][0];
    memo.is[set][1] = memo.is[set][0];
    memo.type[set][0] = type;
    memo.is[set][0] = dynamic_cast<Plain*>(c) != nullptr;
    return memo.is[set][0];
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
        // (Component is never a virtual base, so the casts down need no look-up.)
        if (memo.type[set][0] == type) [[likely]]
            return memo.is[set][0] ? static_cast<T*>(c) : nullptr;
        return detail::CastMiss<Plain>(memo, set, type, c) ? static_cast<T*>(c) : nullptr;
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace sv
