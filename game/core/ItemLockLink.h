#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"

namespace sv {

class SceneObject;

// What the rooms below the coin locks need to know of them: whether an object is an item
// that the scene's coin locks still keep closed. The scene's lock owner (in the economy room)
// derives from this class and makes itself `current` when it is created; the character bar
// asks it before it makes a parked character draggable. With no locks in the scene nothing
// is locked.
class ItemLockLink : public Component {
public:
    static inline Handle<ItemLockLink> current;

    // True when `item` is the locked item of a lock that is still closed.
    virtual bool IsLockedItem(const SceneObject& item) const = 0;

    // Asks the current lock owner about `item`; false with none.
    static bool IsLocked(const SceneObject& item);

    // Forgets `current` (each new world does).
    static void ResetStatics();
    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();
};

}  // namespace sv
