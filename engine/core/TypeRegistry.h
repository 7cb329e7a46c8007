#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/TypeBuilder.h"

namespace sv {

// Every registered component type, by name and by C++ type. Types register themselves
// with SV_REGISTER_COMPONENT in their source file; the tables are built on first use.
class TypeRegistry {
public:
    using ReflectFn = void (*)(TypeBuilder&);

    // Registers T under `name`; T's static Reflect(TypeBuilder&) is used when it has one.
    // Returns the type's requirements, to be declared right away (they stay valid for good).
    template <class T>
    static ComponentRequirements& Register(const char* name) {
        static_assert(alignof(T) <= 16, "components live in slabs aligned to 16 bytes");
        ReflectFn reflect = nullptr;
        if constexpr (requires(TypeBuilder & b) { T::Reflect(b); }) reflect = &T::Reflect;
        return AddPending(
            name, typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, reflect,
            ComponentStepper::For<T>());
    }

    // The type registered under `name`, or null.
    static const ComponentType* Find(std::string_view name);
    // The type registered for this C++ type, or null.
    static const ComponentType* Find(std::type_index type);
    // Every registered type, sorted by name.
    static std::vector<const ComponentType*> All();

private:
    static ComponentRequirements& AddPending(const char* name, std::type_index type,
                                             std::function<std::unique_ptr<Component>()> make,
                                             ReflectFn reflect, const StepperTable* steppers);
};

}  // namespace sv

// Registers a component type for scene data, copying, calls by name and the state dump. What
// the type needs of its object and scene may follow: SV_REGISTER_COMPONENT(T).OnePerScene();
#define SV_REGISTER_COMPONENT(Type)                                                   \
    static const ::sv::ComponentRequirements& sv_registered_##Type [[maybe_unused]] = \
        ::sv::TypeRegistry::Register<Type>(#Type)
