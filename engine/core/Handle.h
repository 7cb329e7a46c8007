#pragma once
#include <cassert>
#include <type_traits>

#include "engine/core/HandleTable.h"

namespace sv {

// A weak reference to a scene object or a component. It reads empty once its target has
// been destroyed (or when no engine runs), so code keeps handles across frames, never raw
// pointers.
template <class T>
class Handle {
public:
    static constexpr bool kIsObject = std::is_same_v<std::remove_const_t<T>, SceneObject>;

    Handle() = default;
    Handle(std::nullptr_t) {}
    // From a live target (null gives an empty handle).
    Handle(T* target) {
        if (target) id_ = target->handleId();
    }
    Handle(T& target) : id_(target.handleId()) {}
    // From a handle of a derived type.
    template <class U,
              class = std::enable_if_t<std::conjunction_v<
                  std::negation<std::is_same<T, SceneObject>>, std::negation<std::is_same<U, SceneObject>>,
                  std::negation<std::is_same<T, U>>, std::is_base_of<T, U>>>>
    Handle(const Handle<U>& other) : id_(other.id()) {}

    // The target, or null when it is gone.
    T* get() const {
        HandleTable* table = HandleTable::current();
        if (!table) return nullptr;
        if constexpr (kIsObject) {
            return table->Object(id_);
        } else {
            // The slot holds the Component base of a target that was created as a T.
            return static_cast<T*>(table->GetComponent(id_));
        }
    }
    T* operator->() const {
        T* t = get();
        assert(t && "handle used after its target was destroyed");
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { id_ = {}; }
    HandleId id() const { return id_; }
    // A handle whose id is known (used by copying and loading).
    static Handle FromId(HandleId id) {
        Handle h;
        h.id_ = id;
        return h;
    }

private:
    HandleId id_{};
};

}  // namespace sv
