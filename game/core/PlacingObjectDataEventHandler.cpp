/*
 * Registers the marker type, which adds no members to Component.
 */
#include "game/core/PlacingObjectDataEventHandler.h"

#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(PlacingObjectDataEventHandler);

}  // namespace sv
