/*
 * Turns scene files or text into live objects in two stages. The Prepare methods produce a checked
 * description with its problems and touch no engine; Build then creates the objects depth first
 * and sets their fields in a second pass, both inside one engine batch. The local Built record
 * joins the two passes by mapping the indices of the prepared scene to the live objects and
 * components. LoadFile and LoadText chain the stages and stop before Build when there are
 * problems.
 */
#include "engine/assets/SceneLoader.h"

#include <cassert>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/ScenePreparer.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sv {

namespace fs = std::filesystem;

SceneLoader::SceneLoader(AssetDatabase& assets, const ProjectSettings& project)
    : assets_(assets), project_(project) {}

// A relative path found under the assets root wins over the same path in the working directory. An
// absolute path, or one not found there, comes back as given, whether or not such a file exists.
std::string SceneLoader::FullPathFor(const std::string& path) const {
    const fs::path p(path);
    if (p.is_relative() && FileReader::Exists(assets_.FullPath(path))) return assets_.FullPath(path);
    return path;
}

std::string SceneLoader::LabelFor(const std::string& path) const {
    const fs::path p(path);
    if (p.is_relative() && FileReader::Exists(assets_.FullPath(path)))
        return p.lexically_normal().generic_string();
    // With an error_code these calls report file system errors instead of throwing.
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(p, ec);
    const fs::path root = fs::weakly_canonical(assets_.root(), ec);
    if (!ec) {
        const fs::path rel = file.lexically_relative(root);
        // A relative path that starts with ".." lies outside the root. With the root /game/assets,
        // /game/assets/scenes/a.json is labelled scenes/a.json, while /game/a.json gives ../a.json
        // and so keeps the path as given.
        if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    }
    return path;
}

std::shared_ptr<const PreparedScene> SceneLoader::PrepareFile(const std::string& path) const {
    std::string text, problem;
    if (!FileReader::ReadAll(FullPathFor(path), text, problem, ContentJson::kMaxBytes)) {
        // An unreadable file yields the same kind of result as a faulty document, so callers have
        // a single check to make: ok().
        auto scene = std::make_shared<PreparedScene>();
        scene->label = LabelFor(path);
        scene->problems.push_back(scene->label + ": " + problem);
        return scene;
    }
    return PrepareText(text, LabelFor(path));
}

std::shared_ptr<const PreparedScene> SceneLoader::PrepareText(std::string_view text,
                                                              const std::string& label) const {
    auto scene = std::make_shared<PreparedScene>();
    scene->label = label;
    ScenePreparer(assets_, project_, *scene).Run(text);
    return scene;
}

namespace {

// Component k of object i is components[firstComponent[i] + k]. If object 0 with two components is
// created first and object 1 with one component next, firstComponent holds 0 and 2, and object 1's
// component sits at index 2.
struct Built {
    std::vector<SceneObject*> objects;
    std::vector<size_t> firstComponent;  // per object, into `components`
    std::vector<Component*> components;
};

// Creates object `index`, then recurses into its children with the new object as their parent.
// Results are stored under the prepared index, not in order of creation, because references are
// written in those indices.
SceneObject& CreateTree(const PreparedScene& scene, int index, Engine& engine, SceneObject* parent,
                        Built& built) {
    const PreparedObject& p = scene.objects[static_cast<size_t>(index)];
    SceneObject& o = engine.CreateObject(p.name, parent);
    o.SetTag(p.tag);
    o.SetLayer(p.layer);
    o.SetActive(p.active);
    o.transform().SetLocalPosition(p.position);
    o.transform().SetLocalRotation(p.rotation);
    o.transform().SetLocalScale(p.scale);
    built.objects[static_cast<size_t>(index)] = &o;
    built.firstComponent[static_cast<size_t>(index)] = built.components.size();
    for (const PreparedComponent& pc : p.components) {
        Component& c = o.AddComponent(pc.type->Create());
        c.SetEnabled(pc.enabled);
        built.components.push_back(&c);
    }
    for (int child : p.children) CreateTree(scene, child, engine, &o, built);
    return o;
}

// Needs `built` filled for the whole scene, since a reference may point at an object anywhere in
// it. A reference without a target (object below 0) becomes an empty Value.
Value ToValue(const PreparedValue& v, const Built& built) {
    if (v.isList) {
        Value::List list;
        list.reserve(v.list.size());
        for (const PreparedValue& e : v.list) list.push_back(ToValue(e, built));
        return list;
    }
    switch (v.ref) {
        case PreparedValue::Ref::None:
            return v.value;
        case PreparedValue::Ref::Object:
            if (v.object < 0) return Value();
            return Handle<SceneObject>(built.objects[static_cast<size_t>(v.object)]);
        case PreparedValue::Ref::Component:
            if (v.object < 0) return Value();
            return Handle<Component>(built.components[built.firstComponent[static_cast<size_t>(v.object)] +
                                                      static_cast<size_t>(v.component)]);
    }
    return Value();
}

}  // namespace

std::vector<SceneObject*> SceneLoader::Build(const PreparedScene& scene, Engine& engine,
                                             SceneObject* parent) const {
    assert(scene.ok() && "only a scene without problems can be built");
    std::vector<SceneObject*> roots;
    if (!scene.ok()) return roots;
    Built built;
    built.objects.resize(scene.objects.size());
    built.firstComponent.resize(scene.objects.size());
    engine.BeginBatch();
    roots.reserve(scene.roots.size());
    for (int r : scene.roots) roots.push_back(&CreateTree(scene, r, engine, parent, built));
    // Fields last, so that references to objects and components later in the file work.
    for (size_t i = 0; i < scene.objects.size(); ++i) {
        const auto& components = scene.objects[i].components;
        for (size_t k = 0; k < components.size(); ++k) {
            Component& c = *built.components[built.firstComponent[i] + k];
            for (const PreparedField& f : components[k].fields) {
                // The call stays outside the assert, which vanishes under NDEBUG; inside it, such
                // builds would leave the field unset.
                const bool set = f.field->set(c, ToValue(f.value, built));
                assert(set && "a checked value must fit its field");
                if (!set)
                    Log::Write(scene.label + ": field " + f.field->name + " of " + std::string(c.typeName()) +
                               " on \"" + c.object().name() + "\" was not set");
            }
        }
    }
    engine.EndBatch();
    return roots;
}

std::vector<std::string> SceneLoader::LoadFile(const std::string& path, Engine& engine, SceneObject* parent,
                                               std::vector<SceneObject*>* roots) const {
    auto scene = PrepareFile(path);
    if (!scene->ok()) return scene->problems;
    auto made = Build(*scene, engine, parent);
    // Written on success only; after a problem the caller's list is as it was.
    if (roots) *roots = std::move(made);
    return {};
}

std::vector<std::string> SceneLoader::LoadText(std::string_view text, const std::string& label,
                                               Engine& engine, SceneObject* parent,
                                               std::vector<SceneObject*>* roots) const {
    auto scene = PrepareText(text, label);
    if (!scene->ok()) return scene->problems;
    auto made = Build(*scene, engine, parent);
    if (roots) *roots = std::move(made);
    return {};
}

}  // namespace sv
