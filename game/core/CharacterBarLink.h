#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"

namespace sv {

// What the drag controller needs of the scene's character bar while a character is carried:
// the bar (CharacterBarController, with the characters) derives from this class and makes
// itself `current` when it is created. Every move of a dragged character then reaches
// CharacterDragMoved, which sets the bar's onTouchMove and runs its own touch-moved step.
// With no bar in the scene, moving a character does nothing more than moving any item.
// Leaving the scene through a door that carries the bar closes the bar through ClosePanel.
class CharacterBarLink : public Component {
public:
    static inline Handle<CharacterBarLink> current;

    // A carried character moved this frame.
    virtual void CharacterDragMoved() = 0;
    // Closes the bar's panel.
    virtual void ClosePanel() = 0;

    // Forgets `current` (each new world does).
    static void ResetStatics();
    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();
};

}  // namespace sv
