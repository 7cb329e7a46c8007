#include "engine/core/SceneObject.h"

#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_.HierarchyChanged();
    engine_.UpdateActivity(*this);
}

void SceneObject::KeepAcrossScenes() {
    // Only a whole hierarchy can outlive its scene: keep the root.
    transform_.root().kept_ = true;
}

bool SceneObject::IsGone(const Component& c) {
    return c.destroyPending_;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    Attach(std::move(component), nullptr);
    return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component, const StepperTable* steppers) {
    assert(component && component->object_ == nullptr);
    Component& c = *component;
    c.object_ = this;
    if (!c.type_) c.type_ = TypeRegistry::Find(std::type_index(typeid(c)));
    // Made from its type record (loading, copying): the record knows the hooks.
    if (c.type_) steppers = c.type_->steppers();
    if (!steppers) steppers = ComponentStepper::Virtual();
    // The loops step components as the type they were made for: one of a derived type
    // stepped as its base would miss the derived type's hooks.
    assert(!steppers->type || *steppers->type == typeid(c));
    components_.push_back(std::move(component));
    engine_.Attached(*this, c, *steppers);
}

int SceneObject::CallByName(std::string_view method) {
    return CallByNameImpl(method, nullptr);
}

int SceneObject::CallByName(std::string_view method, const Value& arg) {
    return CallByNameImpl(method, &arg);
}

int SceneObject::CallByNameImpl(std::string_view method, const Value* arg) {
    int called = 0;
    // Index loop: a called method may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyPending_ || !c->type_) continue;
        if (const MethodInfo* m = c->type_->FindMethod(method)) {
            m->invoke(*c, arg);
            ++called;
        }
    }
    if (called == 0) Log::Write("No method \"" + std::string(method) + "\" on object \"" + name_ + "\"");
    return called;
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (const SceneObject* o = transform_.parent(); o; o = o->transform_.parent()) p = o->name_ + "/" + p;
    return p;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* c : transform_.children())
        if (c->name_ == name) return c;
    return nullptr;
}

SceneObject* SceneObject::FindByPath(std::string_view path) const {
    const SceneObject* o = this;
    while (!path.empty() && o) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        o = o->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(o);
}

}  // namespace sv
