/*
 * Checks prepared scene data against what component types declare they need, then against extra
 * rules registered by other code. Check is the entry point: it runs the declared requirements
 * first and the registered rules after them, all adding to one problem list. The remaining methods
 * are lookups such rules can use to find components, read their fields and report a problem at an
 * exact place. Everything works on prepared data; the only components created are the unattached
 * prototypes used for type questions.
 */
#include "engine/assets/ContentRules.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/ContentJson.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

namespace {
std::vector<ContentRules::Rule>& Rules() {
    // Built on first use, so Add works even when called during static initialisation of another
    // file.
    static std::vector<ContentRules::Rule> rules;
    return rules;
}

using Requirement = ComponentRequirements::Requirement;
using Kind = ComponentRequirements::Kind;

// "a 2D collider" as declared, else "a SortOrderManager" / "an Interactable".
std::string What(const Requirement& r) {
    // The declared wording wins. Otherwise the article follows the first letter of the type name,
    // and a type missing from the registry reads "a component".
    if (!r.what.empty()) return r.what;
    const ComponentType* type = TypeRegistry::Find(r.type);
    const std::string name = type ? type->name() : std::string("component");
    const bool vowel = std::string_view("AEIOUaeiou").find(name.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + name;
}
}  // namespace

// Rules run in the order they were added. The constant result lets a static variable's initialiser
// make the call.
bool ContentRules::Add(Rule rule) {
    Rules().push_back(std::move(rule));
    return true;
}

void ContentRules::Check(const PreparedScene& scene, ProblemList& out) {
    // A scene that already failed to prepare gets no further messages from here.
    if (!scene.ok()) return;
    CheckRequirements(scene, out);
    for (const Rule& rule : Rules()) rule(scene, out);
}

void ContentRules::CheckRequirements(const PreparedScene& scene, ProblemList& out) {
    // The search covers all components of the object, including the one that has the requirement.
    auto has = [&](const PreparedObject& o, const Requirement& r) {
        for (const PreparedComponent& c : o.components)
            if (r.matches(*Prototype(c))) return true;
        return false;
    };
    auto inScene = [&](const Requirement& r) {
        for (const PreparedObject& o : scene.objects)
            if (has(o, r)) return true;
        return false;
    };
    auto mainCamera = [&] {
        for (const PreparedObject& o : scene.objects)
            if (IsMainCamera(o)) return true;
        return false;
    };
    // Where the first component of each type is; what the scene lacks is said once, at the
    // first component that needs it.
    std::map<const ComponentType*, const PreparedObject*> firstObject;
    // Filled together with firstObject, so the pair gives the full position of the first component
    // of a type.
    std::map<const ComponentType*, size_t> firstIndex;
    for (const PreparedObject& o : scene.objects)
        for (size_t i = 0; i < o.components.size(); ++i) {
            const ComponentType* type = o.components[i].type;
            // Worked out before the component is recorded below, so it is true for exactly one
            // component per type.
            const bool first = !firstObject.contains(type);
            const std::string& name = type->name();
            const std::string where = ComponentWhere(o, i);
            for (const Requirement& r : type->requirements().all()) {
                switch (r.kind) {
                    case Kind::OnObject:
                        // Not limited to the first component: each one that lacks its partner is
                        // reported, in prefabs as well as scenes.
                        if (!has(o, r)) out.Add(o.file, where, name + " needs " + What(r) + " on its object");
                        break;
                    case Kind::OnMainCamera:
                        if (!IsMainCamera(o))
                            out.Add(o.file, where,
                                    name + " must be on the main camera (an object tagged \"" +
                                        std::string(kMainCameraTag) + "\" with a Camera)");
                        break;
                    case Kind::OnePerScene:
                        // With three components of the type, the second and third are each
                        // reported, and both messages point to the first.
                        if (!first) {
                            const PreparedObject& at = *firstObject[type];
                            // The first one's file is named only when it differs from the file
                            // this message is already filed under.
                            out.Add(o.file, where,
                                    "a scene has one " + name + "; the first is " +
                                        (at.file == o.file ? "" : at.file + ": ") +
                                        ComponentWhere(at, firstIndex[type]));
                        }
                        break;
                    // A prefab is completed by the scene it is put in.
                    case Kind::InScene:
                        if (first && !scene.prefab && !inScene(r))
                            out.Add(o.file, where, name + " needs " + What(r) + " in the scene");
                        break;
                    case Kind::MainCamera:
                        if (first && !scene.prefab && !mainCamera())
                            out.Add(o.file, where, name + " needs a main camera in the scene");
                        break;
                }
            }
            // Recorded after the requirements are checked. A second component on the same object
            // already counts as a repeat, because this runs per component and not per object.
            if (first) firstObject[type] = &o, firstIndex[type] = i;
        }
}

// The content check reads scene data before the render room is involved, so the camera is
// known here by its registered name and the main camera's tag (render's Camera holds both).
bool ContentRules::IsMainCamera(const PreparedObject& object) {
    // The tag alone is not enough: the object must also carry the camera component.
    if (object.tag != kMainCameraTag) return false;
    for (const PreparedComponent& c : object.components)
        if (c.type && c.type->name() == kCameraType) return true;
    return false;
}

// Results keep scene order, then component order. They point into the scene, so they must not
// outlive it.
std::vector<ContentRules::Found> ContentRules::All(const PreparedScene& scene, std::string_view typeName) {
    std::vector<Found> out;
    for (const PreparedObject& o : scene.objects)
        for (size_t i = 0; i < o.components.size(); ++i)
            if (o.components[i].type->name() == typeName) out.push_back({&o, &o.components[i], i});
    return out;
}

void ContentRules::Report(ProblemList& out, const Found& at, std::string_view problem, std::string_view field,
                          int element) {
    // Builds the path from the outside in. An object at "objects[3]" with index 2, field "targets"
    // and element 1 gives "objects[3].components[2].fields.targets[1]"; an empty field or a
    // negative element leaves its part out.
    std::string where = ComponentWhere(*at.object, at.index);
    if (!field.empty()) where = ContentJson::Join(ContentJson::Join(where, "fields"), field);
    if (element >= 0) where = ContentJson::Index(where, static_cast<size_t>(element));
    out.Add(at.object->file, where, problem);
}

// Reads a reference field as object indices, treating a single value as a list of one. When
// `components` is given it receives one entry per result in the same order, so an empty vector
// passed in lines up with the returned one.
std::vector<int> ContentRules::Targets(const PreparedComponent& component, std::string_view field,
                                       std::vector<int>* components) {
    std::vector<int> out;
    const PreparedValue* v = FieldValue(component, field);
    // A field the component data does not hold gives an empty result, the same as an empty list.
    if (!v) return out;
    auto add = [&](const PreparedValue& e) {
        out.push_back(e.object);
        if (components) components->push_back(e.component);
    };
    if (v->isList)
        for (const PreparedValue& e : v->list) add(e);
    else
        add(*v);
    return out;
}

bool ContentRules::Flag(const PreparedComponent& component, std::string_view field, bool byDefault) {
    const PreparedValue* v = FieldValue(component, field);
    if (!v) return byDefault;
    // A value that does not hold a bool falls back to the default, just like a missing field.
    const bool* b = v->value.tryAs<bool>();
    return b ? *b : byDefault;
}

std::string ContentRules::ComponentWhere(const PreparedObject& object, size_t index) {
    return ContentJson::Index(ContentJson::Join(object.where, "components"), index);
}

// Null means the prepared data has no such field, which leaves the choice of a default to the
// caller.
const PreparedValue* ContentRules::FieldValue(const PreparedComponent& component, std::string_view field) {
    for (const PreparedField& f : component.fields)
        if (f.field->name == field) return &f.value;
    return nullptr;
}

// Returns the first match in component order; further components of the same type are not seen.
const PreparedComponent* ContentRules::Find(const PreparedObject& object, std::string_view typeName) {
    for (const PreparedComponent& c : object.components)
        if (c.type->name() == typeName) return &c;
    return nullptr;
}

// One unattached instance per type answers "is this a kind of ..." questions.
const Component* ContentRules::Prototype(const PreparedComponent& component) {
    // Kept until the program ends and shared between scenes, so each type is created once however
    // many components are checked. Callers get a const pointer they do not own.
    static std::map<const ComponentType*, std::unique_ptr<Component>> prototypes;
    auto& p = prototypes[component.type];
    if (!p) p = component.type->Create();
    return p.get();
}

}  // namespace sv
