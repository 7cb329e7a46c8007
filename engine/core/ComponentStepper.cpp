#include "engine/core/ComponentStepper.h"

namespace sv {

const StepperTable* ComponentStepper::Virtual() {
    // Component's own hooks, named through Component, dispatch on the dynamic type.
    static constexpr StepperTable kVirtual{
        nullptr,
        &Steps<Component, Hook::kPhysics>,
        &Steps<Component, Hook::kFrame>,
        &Steps<Component, Hook::kLate>,
    };
    return &kVirtual;
}

}  // namespace sv
