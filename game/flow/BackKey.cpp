#include "game/flow/BackKey.h"

#include <cstdint>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace sv {

namespace {
// The frame whose press was taken; frame numbers start at 0, so none is taken at first.
uint64_t takenFrame = UINT64_MAX;
}  // namespace

bool BackKey::Take() {
    if (!Input::backRequested()) return false;
    const uint64_t frame = Time::frameCount();
    if (frame == takenFrame) return false;
    takenFrame = frame;
    return true;
}

}  // namespace sv
