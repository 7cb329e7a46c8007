/*
 * Exposes the static bar handle as program state, to be cleared or listed by name.
 */
#include "game/core/CharacterBarLink.h"

namespace sv {

SV_REGISTER_PROGRAM_STATE(CharacterBarLink);

void CharacterBarLink::ResetStatics() {
    current.reset();
}

ProgramState::Fields CharacterBarLink::ReadStatics() {
    return {{"current", Value(Handle<Component>(current))}};
}

}  // namespace sv
