#pragma once
#include <functional>
#include <string>

#include "engine/core/Value.h"

namespace sv {

class Component;

// One method callable by name: no argument, or one int, float, bool or string.
struct MethodInfo {
    std::string name;
    FieldKind argument = FieldKind::None;
    // Calls the method; a missing or mismatched argument is converted (see TypeBuilder).
    std::function<void(Component&, const Value*)> invoke;
};

}  // namespace sv
