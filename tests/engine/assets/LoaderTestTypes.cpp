/*
 * Registers the four test components, so scene and prefab text can name them.
 */
#include "LoaderTestTypes.h"

#include "engine/core/TypeRegistry.h"

namespace sv {
SV_REGISTER_COMPONENT(LdSensor);
SV_REGISTER_COMPONENT(LdWideSensor);
SV_REGISTER_COMPONENT(LdBell);
SV_REGISTER_COMPONENT(LdMover);
}  // namespace sv
