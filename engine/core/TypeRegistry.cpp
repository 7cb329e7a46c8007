/*
 * Queues component registrations and turns them into ComponentType objects at the first lookup.
 * AddPending only stores what it is given; both Find overloads and All run Build first, which
 * empties the queue, runs each type's reflect function and fills two indexes. Those indexes hold
 * plain pointers into the vector that owns the types, from which nothing is removed here.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <unordered_map>

#include "engine/core/Component.h"

namespace sv {

namespace {
struct Pending {
    const char* name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> make;
    TypeRegistry::ReflectFn reflect;
    std::unique_ptr<ComponentRequirements> requirements;
    const StepperTable* steppers;
};
struct Registry {
    std::vector<Pending> pending;
    std::vector<std::unique_ptr<ComponentType>> types;
    std::map<std::string, ComponentType*, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};
Registry& Get() {
    // Constructed on the first call, so a static initialiser in another source file can register
    // before this file's own statics are set up.
    static Registry r;
    return r;
}
// Registration happens during static initialisation, in no fixed order; building the
// field tables waits until the first lookup, when every type is known.
void Build() {
    Registry& r = Get();
    if (r.pending.empty()) return;
    // The queue is taken out before the loop, so a lookup made from inside a reflect function
    // finds it empty and returns instead of building again. Such a lookup sees only the types
    // finished so far.
    std::vector<Pending> pending = std::move(r.pending);
    r.pending.clear();
    for (Pending& p : pending) {
        assert(!r.byName.contains(p.name) && "component type registered twice");
        auto type = std::make_unique<ComponentType>(p.name, p.type, std::move(p.make),
                                                    std::move(p.requirements), p.steppers);
        if (p.reflect) {
            TypeBuilder builder(*type);
            p.reflect(builder);
        }
        // With asserts compiled out, a repeated name ends up at the newer type, while emplace
        // keeps the first entry for a repeated C++ type.
        r.byName[type->name()] = type.get();
        r.byType.emplace(p.type, type.get());
        r.types.push_back(std::move(type));
    }
}
}  // namespace

ComponentRequirements& TypeRegistry::AddPending(const char* name, std::type_index type,
                                                std::function<std::unique_ptr<Component>()> make,
                                                ReflectFn reflect, const StepperTable* steppers) {
    auto requirements = std::make_unique<ComponentRequirements>();
    // The reference is to the heap object, not the unique_ptr, so it survives the moves below and
    // later growth of the pending list.
    ComponentRequirements& out = *requirements;
    Get().pending.push_back({name, type, std::move(make), reflect, std::move(requirements), steppers});
    return out;
}

const ComponentType* TypeRegistry::Find(std::string_view name) {
    Build();
    auto& m = Get().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Find(std::type_index type) {
    Build();
    auto& m = Get().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> TypeRegistry::All() {
    Build();
    std::vector<const ComponentType*> out;
    for (auto& [name, t] : Get().byName) out.push_back(t);
    return out;
}

std::string ComponentTypeNameOf(const std::type_info& type) {
    const ComponentType* t = TypeRegistry::Find(std::type_index(type));
    return t ? t->name() : std::string("Component");
}

}  // namespace sv
