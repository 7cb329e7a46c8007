#include "engine/core/ComponentType.h"

#include "engine/core/Component.h"

namespace sv {

std::unique_ptr<Component> ComponentType::Create() const {
    // The instance knows its type (and so its name and how it is stepped) before it is
    // attached anywhere.
    std::unique_ptr<Component> c = make_();
    c->type_ = this;
    return c;
}

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view name) const {
    for (const MethodInfo& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace sv
