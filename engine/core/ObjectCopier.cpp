/*
 * Copies an object tree in two passes inside one engine batch. CopyTree first creates the objects
 * and their components, depth first, noting which copy belongs to which original handle id. Copy
 * then sets the fields of each recorded pair, sending every value through Remap. The passes cannot
 * be merged: a field may point at an object further on in the tree, whose copy would not exist
 * yet.
 */
#include "engine/core/ObjectCopier.h"

#include <cassert>
#include <unordered_map>

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sv {

namespace {

struct HandleIdHash {
    size_t operator()(HandleId id) const { return (size_t(id.index) << 32) ^ id.generation; }
};

struct CopyState {
    std::unordered_map<HandleId, SceneObject*, HandleIdHash> objects;
    std::unordered_map<HandleId, Component*, HandleIdHash> components;
    // Keeps creation order, which the maps do not, so fields are set in a fixed order.
    std::vector<std::pair<const Component*, Component*>> pairs;
};

SceneObject& CopyTree(Engine& engine, const SceneObject& src, SceneObject* parent, CopyState& state) {
    SceneObject& dst = engine.CreateObject(src.name(), parent);
    dst.SetTag(src.tag());
    dst.SetLayer(src.layer());
    dst.SetActive(src.activeSelf());
    const Transform& st = src.transform();
    dst.transform().SetLocalPosition(st.localPosition());
    dst.transform().SetLocalRotation(st.localRotation());
    dst.transform().SetLocalScale(st.localScale());
    state.objects[src.handleId()] = &dst;
    for (const auto& c : src.components()) {
        // A component awaiting destruction gets no copy, so a reference to it from inside the tree
        // keeps naming the original.
        if (c->destroyPending()) continue;
        const ComponentType* type = c->type();
        if (!type) {
            assert(false && "copying an object with an unregistered component type");
            Log::Write("Copy of \"" + src.name() + "\": a component of an unregistered type was left out");
            continue;
        }
        std::unique_ptr<Component> made = type->Create();
        Component& copy = dst.AddComponent(std::move(made));
        copy.SetEnabled(c->enabled());
        state.components[c->handleId()] = &copy;
        state.pairs.emplace_back(c.get(), &copy);
    }
    for (SceneObject* child : st.children()) CopyTree(engine, *child, &dst, state);
    return dst;
}

Value Remap(const Value& v, const CopyState& state) {
    if (auto* h = v.tryAs<Handle<SceneObject>>()) {
        auto it = state.objects.find(h->id());
        // An id not in the map lies outside the copied tree, or is empty, and the value passes
        // through unchanged.
        return it == state.objects.end() ? v : Value(Handle<SceneObject>(it->second));
    }
    if (auto* h = v.tryAs<Handle<Component>>()) {
        auto it = state.components.find(h->id());
        return it == state.components.end() ? v : Value(Handle<Component>(it->second));
    }
    if (auto* list = v.tryAs<Value::List>()) {
        Value::List out;
        out.reserve(list->size());
        // Recurses so that references held in lists are remapped one by one.
        for (const Value& e : *list) out.push_back(Remap(e, state));
        return out;
    }
    return v;
}

}  // namespace

SceneObject& ObjectCopier::Copy(const SceneObject& original, SceneObject* parent) {
    Engine& engine = original.engine();
    CopyState state;
    engine.BeginBatch();
    SceneObject& copy = CopyTree(engine, original, parent, state);
    for (auto& [src, dst] : state.pairs)
        for (const FieldInfo& f : src->type()->fields()) f.set(*dst, Remap(f.get(*src), state));
    // The batch stays open until every field is set, because the lifecycle hooks must not see
    // half-filled components.
    engine.EndBatch();
    return copy;
}

}  // namespace sv
