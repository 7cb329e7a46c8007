/*
 * Hands out and takes back the slots behind weak handles. Adding reuses a freed index or appends a
 * slot, then stamps it with a fresh generation; removing empties the slot and frees its index.
 */
#include "engine/core/HandleTable.h"

namespace sv {

namespace {
uint32_t NextGeneration() {
    static uint32_t generation = 0;
    if (++generation == 0) ++generation;  // wraps after four billion targets; 0 stays invalid
    return generation;
}
}  // namespace

HandleTable::HandleTable() = default;

HandleTable::~HandleTable() = default;

template <class T>
HandleId HandleTable::AddTo(std::vector<Slot<T>>& slots, std::vector<uint32_t>& free, T* target) {
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    // The new generation cuts off old handles: if slot 3 was freed at generation 7 and refilled at
    // 9, the id {3, 7} no longer resolves.
    slots[index] = {target, NextGeneration()};
    return {index, slots[index].generation};
}

template <class T>
void HandleTable::RemoveFrom(std::vector<Slot<T>>& slots, std::vector<uint32_t>& free, HandleId id) {
    assert(id.index < slots.size() && slots[id.index].generation == id.generation);
    // With asserts compiled out, this stops a repeated removal from freeing an index twice, which
    // would give two targets one slot.
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index] = {};
    free.push_back(id.index);
}

HandleId HandleTable::Add(SceneObject* object) {
    return AddTo(objects_, freeObjects_, object);
}
HandleId HandleTable::Add(Component* component) {
    return AddTo(components_, freeComponents_, component);
}
void HandleTable::Remove(HandleId id, const SceneObject*) {
    RemoveFrom(objects_, freeObjects_, id);
}
void HandleTable::Remove(HandleId id, const Component*) {
    RemoveFrom(components_, freeComponents_, id);
}

}  // namespace sv
