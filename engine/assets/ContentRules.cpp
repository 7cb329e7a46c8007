#include "engine/assets/ContentRules.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/ContentJson.h"
#include "engine/core/Component.h"

namespace sv {

namespace {
std::vector<ContentRules::Rule>& Rules() {
    static std::vector<ContentRules::Rule> rules;
    return rules;
}
}  // namespace

bool ContentRules::Add(Rule rule) {
    Rules().push_back(std::move(rule));
    return true;
}

void ContentRules::Check(const PreparedScene& scene, ProblemList& out) {
    if (!scene.ok()) return;
    for (const Rule& rule : Rules()) rule(scene, out);
}

std::string ContentRules::ComponentWhere(const PreparedObject& object, size_t index) {
    return ContentJson::Index(ContentJson::Join(object.where, "components"), index);
}

const PreparedValue* ContentRules::FieldValue(const PreparedComponent& component, std::string_view field) {
    for (const PreparedField& f : component.fields)
        if (f.field->name == field) return &f.value;
    return nullptr;
}

const PreparedComponent* ContentRules::Find(const PreparedObject& object, std::string_view typeName) {
    for (const PreparedComponent& c : object.components)
        if (c.type->name() == typeName) return &c;
    return nullptr;
}

// One unattached instance per type answers "is this a kind of ..." questions.
const Component* ContentRules::Prototype(const PreparedComponent& component) {
    static std::map<const ComponentType*, std::unique_ptr<Component>> prototypes;
    auto& p = prototypes[component.type];
    if (!p) p = component.type->Create();
    return p.get();
}

}  // namespace sv
