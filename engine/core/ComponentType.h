#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentStepper.h"
#include "engine/core/ComponentRequirements.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/MethodInfo.h"

namespace sv {

class Component;

// The reflected description of one component type: its name, how to make one, its fields
// and its methods callable by name.
class ComponentType {
public:
    ComponentType(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> make,
                  std::unique_ptr<ComponentRequirements> requirements = nullptr,
                  const StepperTable* steppers = ComponentStepper::Virtual())
        : name_(std::move(name)),
          type_(type),
          make_(std::move(make)),
          requirements_(requirements ? std::move(requirements) : std::make_unique<ComponentRequirements>()),
          steppers_(steppers) {}

    const std::string& name() const { return name_; }
    std::type_index typeIndex() const { return type_; }
    // A new, unattached instance with the type's default field values.
    std::unique_ptr<Component> Create() const;

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    // What the type needs of its object and scene, as declared at registration.
    const ComponentRequirements& requirements() const { return *requirements_; }
    // How the engine steps components of the type (and in which passes).
    const StepperTable* steppers() const { return steppers_; }

private:
    friend class TypeBuilder;
    friend class TypeRegistry;
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> make_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    // Filled during static initialisation through the reference registration hands out, so
    // it lives on the heap where that reference stays valid.
    std::unique_ptr<ComponentRequirements> requirements_;
    const StepperTable* steppers_;
};

}  // namespace sv
