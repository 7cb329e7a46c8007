/*
 * Sets the current engine's time scale, leaving the idle clock untouched.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace sv {

void Time::SetTimeScale(float scale) {
    if (clock_ != &idle_) clock_->timeScale = std::max(0.f, scale);
}

}  // namespace sv
