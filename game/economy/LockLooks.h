#pragma once
#include "engine/core/Color.h"

namespace sv {

class SceneObject;

// What opening and closing a lock does to its item: colours, colliders, dragging, buttons
// and lockers, by what the item carries. Characters and lockers belong to rooms this one may
// not include; they are known by their registered kinds.
class LockLooks {
public:
    // Gives every sprite renderer of `item` and its children the colour (inactive ones too
    // when `includeInactive`).
    static void SetSpriteColors(SceneObject& item, Color color, bool includeInactive);
    // Opens `item`: every step that applies to it (colours, the seesaw's and the egg
    // machine's inner colliders, the items on its points, its collider, a character's
    // dragging and animator, its own dragging, its button, its locker).
    static void Open(SceneObject& item);
    // The locked look of a character: not draggable, animator off, drawn dimmed.
    static void LockCharacter(SceneObject& character);
    // Closes `item` again after a refused payment: the locked grey, then the first of a
    // character's look, its points' items, its collider, its button, its locker, its dragging.
    static void Relock(SceneObject& item);
    // True when `item` is a character (carries the characters' CharacterManager).
    static bool IsCharacter(const SceneObject& item);
};

}  // namespace sv
