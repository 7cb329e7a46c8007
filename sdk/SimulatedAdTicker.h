#pragma once
#include "engine/core/Component.h"

namespace sv {

class SimulatedAdNetwork;

// Steps the simulated networks once a frame; lives on a kept object of their own.
class SimulatedAdTicker : public Component {
public:
    SimulatedAdNetwork* network = nullptr;

protected:
    void EveryFrame() override;
};

}  // namespace sv
