#pragma once
#include "engine/core/Component.h"

namespace sv {

// A marker that scene data may put beside a placement area; it has no behaviour.
class PlacingObjectDataEventHandler : public Component {};

}  // namespace sv
