#include "game/flow/BackKey.h"

#include <cstdint>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace sv {

SV_REGISTER_PROGRAM_STATE(BackKey);

namespace {
// The frame whose press was taken; frame numbers start at 0, so none is taken at first.
uint64_t takenFrame = UINT64_MAX;
}  // namespace

void BackKey::ResetStatics() {
    takenFrame = UINT64_MAX;
}

ProgramState::Fields BackKey::ReadStatics() {
    return {{"takenFrame", takenFrame == UINT64_MAX ? -1 : static_cast<int>(takenFrame)}};
}

bool BackKey::Take() {
    if (!Input::backRequested()) return false;
    const uint64_t frame = Time::frameCount();
    if (frame == takenFrame) return false;
    takenFrame = frame;
    return true;
}

}  // namespace sv
