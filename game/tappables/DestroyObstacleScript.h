#pragma once
#include "engine/core/Component.h"

namespace sv {

// On a moving vehicle: whatever tagged "Obstacle" it runs into is destroyed.
class DestroyObstacleScript : public Component {
public:
    void ContactBegin(const ContactInfo& contact) override;
};

}  // namespace sv
