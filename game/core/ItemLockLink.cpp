/*
 * Answers lock queries through one static handle, which is also registered as program state for
 * reset and dump.
 */
#include "game/core/ItemLockLink.h"

namespace sv {

SV_REGISTER_PROGRAM_STATE(ItemLockLink);

// An empty handle gives false.
bool ItemLockLink::IsLocked(const SceneObject& item) {
    const ItemLockLink* locks = current.get();
    return locks && locks->IsLockedItem(item);
}

void ItemLockLink::ResetStatics() {
    current.reset();
}

ProgramState::Fields ItemLockLink::ReadStatics() {
    return {{"current", Value(Handle<Component>(current))}};
}

}  // namespace sv
