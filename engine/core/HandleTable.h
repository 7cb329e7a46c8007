#pragma once
#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/core/CurrentInstance.h"

namespace sv {

class SceneObject;
class Component;

// Index + generation of a slot in the handle table.
struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live slot
    constexpr bool operator==(const HandleId&) const = default;
};

// The slots that weak handles resolve through. Scene objects and components each have
// their own slots. Generations come from one counter that is never reset, so a handle
// kept from an earlier engine (or a destroyed target) can never alias a newer target.
class HandleTable : public CurrentInstance<HandleTable> {
public:
    HandleTable();
    ~HandleTable();
    // current() is the table of the running engine, or null when none exists.

    HandleId Add(SceneObject* object);
    HandleId Add(Component* component);
    void Remove(HandleId id, const SceneObject*);
    void Remove(HandleId id, const Component*);

    SceneObject* Object(HandleId id) const { return Resolve(objects_, id); }
    Component* GetComponent(HandleId id) const { return Resolve(components_, id); }

private:
    template <class T>
    struct Slot {
        T* target = nullptr;
        uint32_t generation = 0;
    };
    template <class T>
    static T* Resolve(const std::vector<Slot<T>>& slots, HandleId id) {
        if (id.generation == 0 || id.index >= slots.size()) return nullptr;
        const Slot<T>& s = slots[id.index];
        return s.generation == id.generation ? s.target : nullptr;
    }
    template <class T>
    static HandleId AddTo(std::vector<Slot<T>>& slots, std::vector<uint32_t>& free, T* target);
    template <class T>
    static void RemoveFrom(std::vector<Slot<T>>& slots, std::vector<uint32_t>& free, HandleId id);

    std::vector<Slot<SceneObject>> objects_;
    std::vector<Slot<Component>> components_;
    std::vector<uint32_t> freeObjects_;
    std::vector<uint32_t> freeComponents_;
};

}  // namespace sv
