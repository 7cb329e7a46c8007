/*
 * Passes the engine's frame step on to the simulated network, and does nothing while `network` is
 * null.
 */
#include "sdk/SimulatedAdTicker.h"

#include "engine/core/TypeRegistry.h"
#include "sdk/SimulatedAdNetwork.h"

namespace sv {

SV_REGISTER_COMPONENT(SimulatedAdTicker);

void SimulatedAdTicker::EveryFrame() {
    if (network) network->Tick();
}

}  // namespace sv
