/*
 * Turns a scene or prefab document into a flat list of objects that refer to each other by index,
 * and gathers the problems found on the way. Run parses the text, reads the document and then
 * resolves references. AddObject walks the object tree and hands prefab instances to AddInstance,
 * which expands the prefab's own tree in place and lays the instance's changes over it. Ids are
 * recorded per scope along the way, and reference fields stay unresolved until the whole document
 * is read, so they may point forward or into instances. If there is a problem at the end, the
 * objects are dropped.
 */
#include "engine/assets/ScenePreparer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/FieldValueReader.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

namespace {

using Json = ScenePreparer::Json;
// Scene documents and the prefab files they use are both held to this number.
constexpr int kFormat = 1;

std::string Quote(std::string_view s) {
    return FieldValueReader::Quote(s);
}
bool IsId(const Json& j) {
    return FieldValueReader::IsId(j);
}
bool ReadFloats(const Json& j, size_t minCount, size_t maxCount, float* out) {
    return FieldValueReader::ReadFloats(j, minCount, maxCount, out);
}
std::string Where(const std::string& where, std::string_view key) {
    return ContentJson::Join(where, key);
}

}  // namespace

// values_ is given the same problem list, so problems in field values end up among the others, in
// the order in which they are met.
ScenePreparer::ScenePreparer(AssetDatabase& assets, const ProjectSettings& project, PreparedScene& out)
    : assets_(assets), project_(project), out_(out), values_(assets, problems_) {}

ScenePreparer::~ScenePreparer() = default;

// References are resolved even when reading has found problems, so that one run reports as much as
// it can. Only a syntax error skips both steps, as there is no document to read then.
void ScenePreparer::Run(std::string_view text) {
    Json doc;
    std::string syntax;
    if (!ContentJson::Parse(text, doc, syntax)) {
        problems_.Add(out_.label, "", syntax);
    } else {
        ReadDocument(doc);
        ResolveAll();
    }
    // Must come before the ok() test, because until here the problems are held in problems_ and
    // the scene knows nothing of them.
    out_.problems = problems_.Take();
    if (!out_.ok()) {
        // Nothing half-made leaves the preparer.
        out_.objects.clear();
        out_.roots.clear();
    }
}

void ScenePreparer::ReadDocument(const Json& doc) {
    const std::string& file = out_.label;
    if (!doc.is_object()) return problems_.Add(file, "", ContentJson::Expected("object", doc));
    ContentJson::CheckKeys(doc, {"format", "objects", "root"}, file, "", problems_);
    // A missing format is reported and reading goes on, so the other problems show up too. A
    // format that is present but wrong ends the reading, since the rest cannot be judged by the
    // rules of this one.
    if (!doc.contains("format")) {
        problems_.Add(file, "format", "missing (this build reads format " + std::to_string(kFormat) + ")");
    } else if (!doc["format"].is_number_integer() || doc["format"].get<long long>() != kFormat) {
        problems_.Add(file, "format",
                      "unsupported format " + doc["format"].dump() + " (this build reads " +
                          std::to_string(kFormat) + ")");
        return;
    }
    // Scopes are referred to until the end of the run, by the id entries of prefab instances and
    // by unresolved references, while expanding prefabs adds more of them. The container must
    // therefore keep its elements in place as it grows.
    IdScope& scope = scopes_.emplace_back();
    const bool hasObjects = doc.contains("objects"), hasRoot = doc.contains("root");
    // Equal means both keys or neither; a document has exactly one of them.
    if (hasObjects == hasRoot)
        return problems_.Add(file, "", "expected \"objects\" (a scene) or \"root\" (a prefab)");
    if (hasRoot) {
        out_.prefab = true;
        AddObject(doc["root"], "root", file, scope, -1);
        return;
    }
    const Json& objects = doc["objects"];
    if (!objects.is_array()) return problems_.Add(file, "objects", ContentJson::Expected("list", objects));
    for (size_t i = 0; i < objects.size(); ++i)
        AddObject(objects[i], ContentJson::Index("objects", i), file, scope, -1);
}

// Calls `each` with every element of the list under `key` and the element's path for messages. An
// absent key counts as an empty list, while a value of another type, null included, is reported
// and nothing is visited.
void ScenePreparer::ForEachIn(const Json& j, const char* key, const std::string& where,
                              const std::string& file,
                              const std::function<void(const Json&, const std::string&)>& each) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_array()) return problems_.Add(file, Where(where, key), ContentJson::Expected("list", *it));
    const std::string base = Where(where, key);
    for (size_t i = 0; i < it->size(); ++i) each((*it)[i], ContentJson::Index(base, i));
}

// Appends an object and links it both ways. Links are indices, which stay valid while the list
// grows; a reference to an element may not, so callers look the object up again after adding
// others. With a root at 0 and two children added next, the root's children are 1 and 2. A parent
// always has a lower index than its children.
int ScenePreparer::NewObject(int parent) {
    const int index = static_cast<int>(out_.objects.size());
    out_.objects.emplace_back().parent = parent;
    if (parent >= 0)
        out_.objects[static_cast<size_t>(parent)].children.push_back(index);
    else
        out_.roots.push_back(index);
    return index;
}

// Adds the object described by `j` together with everything below it and returns its index, or -1
// when it could not be added, in which case the reason has been reported.
int ScenePreparer::AddObject(const Json& j, const std::string& where, const std::string& file, IdScope& scope,
                             int parent) {
    if (!j.is_object()) return problems_.Add(file, where, ContentJson::Expected("object", j)), -1;
    // Prefab instances count with the objects they add: a chain of prefabs nests too.
    int depth = 1;
    // Counts the ancestors by following the parent links: an object without a parent has depth 1,
    // its child depth 2. The walk ends as soon as the limit is passed. The limit also bounds the
    // recursion here and in the loader, which creates objects by the same tree.
    for (int p = parent; p >= 0 && depth <= kMaxHierarchyDepth;
         p = out_.objects[static_cast<size_t>(p)].parent)
        ++depth;
    if (depth > kMaxHierarchyDepth) {
        problems_.Add(file, where,
                      "objects nest deeper than " + std::to_string(kMaxHierarchyDepth) + " levels");
        return -1;
    }
    // Decided before the keys are checked, because an instance allows other keys than a plain
    // object: it has "overrides" but no "components".
    if (j.contains("prefab")) return AddInstance(j, where, file, scope, parent);
    ContentJson::CheckKeys(j, {"id", "name", "tag", "layer", "active", "transform", "components", "children"},
                           file, where, problems_);
    const int object = NewObject(parent);
    out_.objects[static_cast<size_t>(object)].file = file;
    out_.objects[static_cast<size_t>(object)].where = where;
    // The null scope marks a plain object, so that an id path cannot lead into it.
    RegisterId(j, where, file, scope, object, nullptr);
    // Required here and not in ReadProperties, which also serves instances and overrides, where
    // the name may come from the prefab.
    if (!j.contains("name")) problems_.Add(file, Where(where, "name"), "missing");
    ReadProperties(j, where, file, object);
    ForEachIn(j, "components", where, file,
              [&](const Json& e, const std::string& at) { AddComponent(e, at, file, scope, object); });
    ForEachIn(j, "children", where, file,
              [&](const Json& e, const std::string& at) { AddObject(e, at, file, scope, object); });
    return object;
}

// Records the object under its id within the scope of the file or instance it is written in. An
// object without an id is fine; nothing can refer to it. `inner` is the scope of an instance's own
// contents, and `object` is -1 for an instance whose prefab could not be expanded.
void ScenePreparer::RegisterId(const Json& j, const std::string& where, const std::string& file,
                               IdScope& scope, int object, const IdScope* inner) {
    auto it = j.find("id");
    if (it == j.end()) return;
    if (!IsId(*it))
        return problems_.Add(file, Where(where, "id"), ContentJson::Expected("id (int or string)", *it));
    // The key is the id as JSON text, so the number 7 and the string "7" are different ids. For a
    // duplicate, try_emplace leaves the first entry alone, and the message can name where that one
    // stands.
    auto [entry, fresh] = scope.ids.try_emplace(it->dump(), IdEntry{object, inner, where});
    if (!fresh)
        problems_.Add(file, Where(where, "id"),
                      "duplicate id " + it->dump() + " (also " + entry->second.where + ")");
}

// Serves new objects, instances and overrides alike. A value with a problem is reported and leaves
// the property as it was, and the remaining properties are still read.
void ScenePreparer::ReadProperties(const Json& j, const std::string& where, const std::string& file,
                                   int object) {
    // Every property is optional: on a prefab instance an absent one keeps the prefab's.
    PreparedObject& o = out_.objects[static_cast<size_t>(object)];
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string())
            o.name = it->get<std::string>();
        else
            problems_.Add(file, Where(where, "name"), ContentJson::Expected("string", *it));
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (!it->is_string())
            problems_.Add(file, Where(where, "tag"), ContentJson::Expected("string", *it));
        else if (!project_.HasTag(it->get_ref<const std::string&>()))
            problems_.Add(file, Where(where, "tag"),
                          "unknown tag " + Quote(it->get_ref<const std::string&>()));
        else
            o.tag = it->get<std::string>();
    }
    // The file gives the layer by name, the object stores its index. A value that is not a string
    // also gets -1, so its type has to be tested before the index to give the right message.
    if (auto it = j.find("layer"); it != j.end()) {
        const int layer =
            it->is_string() ? project_.PhysicsLayerIndex(it->get_ref<const std::string&>()) : -1;
        if (!it->is_string())
            problems_.Add(file, Where(where, "layer"), ContentJson::Expected("physics layer name", *it));
        else if (layer < 0)
            problems_.Add(file, Where(where, "layer"),
                          "unknown physics layer " + Quote(it->get_ref<const std::string&>()));
        else
            o.layer = layer;
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean())
            o.active = it->get<bool>();
        else
            problems_.Add(file, Where(where, "active"), ContentJson::Expected("bool", *it));
    }
    if (auto it = j.find("transform"); it != j.end())
        ReadTransform(*it, Where(where, "transform"), file, object);
}

// Position, rotation and scale are read independently, and each is replaced as a whole. An
// override of the position with [1, 2] therefore sets z to 0 instead of keeping the prefab's z.
void ScenePreparer::ReadTransform(const Json& j, const std::string& where, const std::string& file,
                                  int object) {
    if (!j.is_object()) return problems_.Add(file, where, ContentJson::Expected("object", j));
    ContentJson::CheckKeys(j, {"position", "rotation", "scale"}, file, where, problems_);
    PreparedObject& o = out_.objects[static_cast<size_t>(object)];
    // Shared by position and scale, so v[2] may still hold the position's z when a scale has two
    // numbers. The size of the list decides whether v[2] is used.
    float v[3] = {0, 0, 0};
    // Physics, sorting by height and drawing all compute with these; beyond the limit they
    // overflow or lose every digit that matters.
    auto inRange = [](const float* values, size_t count) {
        // Written as a negated <= so that NaN, for which every comparison is false, is refused as
        // well.
        for (size_t i = 0; i < count; ++i)
            if (!(std::fabs(values[i]) <= kMaxCoordinate)) return false;
        return true;
    };
    const std::string limit = "beyond +-" + std::to_string(static_cast<int>(kMaxCoordinate));
    // Used when a value could not be read as floats at all. A number too large for a float gets
    // the message about the limit, as its shape is not what is wrong; anything else is told the
    // expected shape.
    auto shapeOrRange = [&](const std::string& key, std::string_view shape, const Json& value) {
        problems_.Add(
            file, Where(where, key),
            ContentJson::BeyondFloat(value) ? key + " " + limit : ContentJson::Expected(shape, value));
    };
    if (auto it = j.find("position"); it != j.end()) {
        if (!ReadFloats(*it, 2, 3, v))
            shapeOrRange("position", "[x, y] or [x, y, z]", *it);
        else if (!inRange(v, it->size()))
            problems_.Add(file, Where(where, "position"), "position " + limit);
        else
            o.position = {v[0], v[1], it->size() == 3 ? v[2] : 0.f};
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        float r = 0.f;
        if (!ContentJson::Number(*it, r))
            shapeOrRange("rotation", "degrees (float)", *it);
        else if (!inRange(&r, 1))
            problems_.Add(file, Where(where, "rotation"), "rotation " + limit + " degrees");
        else
            o.rotation = r;
    }
    if (auto it = j.find("scale"); it != j.end()) {
        float s = 1.f;
        // A single number scales x and y only: 2 becomes {2, 2, 1}. A list of two numbers also
        // leaves z at 1.
        if (ContentJson::Number(*it, s)) {
            if (inRange(&s, 1))
                o.scale = {s, s, 1.f};
            else
                problems_.Add(file, Where(where, "scale"), "scale " + limit);
        } else if (ReadFloats(*it, 2, 3, v)) {
            if (inRange(v, it->size()))
                o.scale = {v[0], v[1], it->size() == 3 ? v[2] : 1.f};
            else
                problems_.Add(file, Where(where, "scale"), "scale " + limit);
        } else {
            shapeOrRange("scale", "a number, [x, y] or [x, y, z]", *it);
        }
    }
}

// The component is put together in a local and appended at the end, which keeps the components in
// file order; references later store positions in that list. One without a known type is reported
// and left out, so the listed components always have a type.
void ScenePreparer::AddComponent(const Json& j, const std::string& where, const std::string& file,
                                 IdScope& scope, int object) {
    if (!j.is_object()) return problems_.Add(file, where, ContentJson::Expected("object", j));
    ContentJson::CheckKeys(j, {"type", "enabled", "fields"}, file, where, problems_);
    PreparedComponent c;
    auto type = j.find("type");
    if (type == j.end()) {
        problems_.Add(file, Where(where, "type"), "missing");
    } else if (!type->is_string()) {
        // The assignment inside the condition is intended: Find's result is kept in c.type, and
        // null means that the type is unknown.
        problems_.Add(file, Where(where, "type"), ContentJson::Expected("component type name", *type));
    } else if (!(c.type = TypeRegistry::Find(type->get_ref<const std::string&>()))) {
        problems_.Add(file, Where(where, "type"),
                      "unknown component type " + Quote(type->get_ref<const std::string&>()));
    }
    if (auto it = j.find("enabled"); it != j.end()) {
        if (it->is_boolean())
            c.enabled = it->get<bool>();
        else
            problems_.Add(file, Where(where, "enabled"), ContentJson::Expected("bool", *it));
    }
    // Without a type there is no way to tell which fields exist, so they are not looked at.
    // "enabled" is checked either way.
    if (auto it = j.find("fields"); it != j.end() && c.type)
        ReadFields(*it, Where(where, "fields"), file, scope, c);
    if (c.type) out_.objects[static_cast<size_t>(object)].components.push_back(std::move(c));
}

// Reads fields for a new component and for an override of an existing one. `scope` belongs to the
// file the fields are written in, so the ids in an override are those of the overriding file, not
// of the prefab. A field with a problem is skipped and the others are still read.
void ScenePreparer::ReadFields(const Json& fields, const std::string& where, const std::string& file,
                               IdScope& scope, PreparedComponent& component) {
    if (!fields.is_object()) return problems_.Add(file, where, ContentJson::Expected("object", fields));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* field = component.type->FindField(it.key());
        if (!field) {
            problems_.Add(file, Where(where, it.key()),
                          component.type->name() + " has no field " + Quote(it.key()));
            continue;
        }
        PreparedValue value;
        // A reference to an object passes through here unresolved; Resolve looks it up once the
        // whole document is read.
        if (!values_.Read(field->kind, field->element, it.value(), Where(where, it.key()), file, scope,
                          value))
            continue;
        if (!CheckValue(*field, value, Where(where, it.key()), file)) continue;
        if (!CheckSortingOrder(*field, value, Where(where, it.key()), file)) continue;
        // An override replaces what the prefab set.
        auto same = std::find_if(component.fields.begin(), component.fields.end(),
                                 [&](const PreparedField& f) { return f.field == field; });
        if (same != component.fields.end())
            same->value = std::move(value);
        else
            component.fields.push_back({field, std::move(value)});
    }
}

// Runs the check that the field's element type may carry, on the value itself or on each element
// of a list, with a message for each element that fails. An empty string from the check means the
// value is accepted.
bool ScenePreparer::CheckValue(const FieldInfo& field, const PreparedValue& value, const std::string& where,
                               const std::string& file) {
    if (!field.element.check) return true;
    bool ok = true;
    auto one = [&](const PreparedValue& v, const std::string& at) {
        // References have no target yet at this point, so there is no value to check.
        if (v.ref != PreparedValue::Ref::None) return;
        const std::string problem = field.element.check(v.value);
        if (!problem.empty()) {
            problems_.Add(file, at, problem);
            ok = false;
        }
    };
    if (value.isList)
        for (size_t i = 0; i < value.list.size(); ++i) one(value.list[i], ContentJson::Index(where, i));
    else
        one(value, where);
    return ok;
}

// Applies by kind and name: int fields, and lists of ints, whose name begins with "sortingOrder".
// A new field named that way falls under the limit without being registered anywhere; one with
// another name does not.
bool ScenePreparer::CheckSortingOrder(const FieldInfo& field, const PreparedValue& value,
                                      const std::string& where, const std::string& file) {
    // Orders are added to, offset and compared as ints all over the game; a bounded range
    // keeps that arithmetic far from overflowing.
    if (field.element.kind != FieldKind::Int || !field.name.starts_with("sortingOrder")) return true;
    bool ok = true;
    auto one = [&](const PreparedValue& v, const std::string& at) {
        const int* order = v.value.tryAs<int>();
        if (!order || (*order >= kMinSortingOrder && *order <= kMaxSortingOrder)) return;
        problems_.Add(file, at,
                      "sorting order " + std::to_string(*order) + " outside " +
                          std::to_string(kMinSortingOrder) + " to " + std::to_string(kMaxSortingOrder));
        ok = false;
    };
    if (value.isList)
        for (size_t i = 0; i < value.list.size(); ++i) one(value.list[i], ContentJson::Index(where, i));
    else
        one(value, where);
    return ok;
}

// Returns the parsed prefab, or null after reporting why not. The outcome is cached by path,
// failures included: a broken prefab used ten times is read and reported once, and the other nine
// uses get null without a message. A bad path or an unreadable file is reported at the place that
// refers to it, a fault in the contents under the prefab's own path.
const ScenePreparer::PrefabDoc* ScenePreparer::LoadPrefab(const std::string& path, const std::string& where,
                                                          const std::string& file) {
    auto it = prefabs_.find(path);
    if (it != prefabs_.end()) return it->second->ok ? it->second.get() : nullptr;
    auto doc = std::make_unique<PrefabDoc>();
    doc->label = path;
    const PrefabDoc* result = nullptr;
    std::string text, syntax, unread;
    const std::filesystem::path p(path);
    // A ".." anywhere in the path is refused, even where it would lead back into the folder, as in
    // "a/../b.json".
    if (path.empty() || p.is_absolute() || std::find(p.begin(), p.end(), "..") != p.end()) {
        problems_.Add(file, where, "prefab paths are relative to the assets folder");
    } else if (!FileReader::ReadAll(assets_.FullPath(path), text, unread, ContentJson::kMaxBytes)) {
        problems_.Add(file, where, "prefab " + Quote(path) + ": " + unread);
    } else if (!ContentJson::Parse(text, doc->json, syntax)) {
        problems_.Add(path, "", syntax);
    } else if (!doc->json.is_object()) {
        problems_.Add(path, "", ContentJson::Expected("object", doc->json));
    } else {
        ContentJson::CheckKeys(doc->json, {"format", "root"}, path, "", problems_);
        // The conditional yields a temporary, which the reference keeps alive. A missing format
        // becomes null, fails the integer test and gets the same message as a wrong one.
        const Json& format = doc->json.contains("format") ? doc->json["format"] : Json();
        if (!format.is_number_integer() || format.get<long long>() != kFormat)
            problems_.Add(path, "format", "expected format " + std::to_string(kFormat));
        else if (!doc->json.contains("root"))
            problems_.Add(path, "root", "missing (a prefab has one root object)");
        else
            doc->ok = true, result = doc.get();
    }
    // Moving the unique_ptr into the map leaves the document at its address, so `result` stays
    // valid.
    prefabs_.emplace(path, std::move(doc));
    return result;
}

// Expands a prefab in place: its root takes the instance's position in the tree, and no extra
// object is made for the instance. A prefab of three objects adds three, plus whatever the
// overrides and children bring. Returns the index of the prefab's root, or -1.
int ScenePreparer::AddInstance(const Json& j, const std::string& where, const std::string& file,
                               IdScope& scope, int parent) {
    ContentJson::CheckKeys(
        j, {"id", "prefab", "name", "tag", "layer", "active", "transform", "overrides", "children"}, file,
        where, problems_);
    // The const operator[] needs the key to exist; AddObject comes here only when it does.
    const Json& prefab = j["prefab"];
    if (!prefab.is_string()) {
        problems_.Add(file, Where(where, "prefab"), ContentJson::Expected("prefab path", prefab));
        RegisterId(j, where, file, scope, -1, nullptr);
        return -1;
    }
    const std::string path = prefab.get<std::string>();
    // The stack holds the prefabs being expanded right now, so this finds cycles such as A in B in
    // A. Using a prefab twice side by side is allowed, because its path is popped after each
    // expansion.
    if (std::find(prefabStack_.begin(), prefabStack_.end(), path) != prefabStack_.end()) {
        problems_.Add(file, Where(where, "prefab"), "prefab " + Quote(path) + " contains itself");
        RegisterId(j, where, file, scope, -1, nullptr);
        return -1;
    }
    const PrefabDoc* doc = LoadPrefab(path, Where(where, "prefab"), file);
    if (!doc) {
        // Remembered as broken: references to it add no further messages.
        RegisterId(j, where, file, scope, -1, nullptr);
        return -1;
    }
    // A scope for each instance lets two instances of one prefab use the same ids without
    // clashing. From outside, its objects are reached by a path that starts with the instance's
    // id.
    IdScope& inner = scopes_.emplace_back();
    const size_t problemsBefore = problems_.size();
    prefabStack_.push_back(path);
    // The real parent is passed on, so the depth limit counts across the prefab's boundary.
    const int root = AddObject(doc->json["root"], "root", doc->label, inner, parent);
    prefabStack_.pop_back();
    RegisterId(j, where, file, scope, root, &inner);
    // After a problem in the expansion or in the instance's id, the changes are not applied; on an
    // incomplete tree they would add messages that only follow from the first.
    if (root < 0 || problems_.size() != problemsBefore) return root;
    // The order decides who wins: the prefab's values, then the instance's own, then the overrides
    // in turn. If the instance says "name": "Door" and an override without a target says "Gate",
    // the root ends up as "Gate".
    ReadProperties(j, where, file, root);
    ForEachIn(j, "overrides", where, file, [&](const Json& e, const std::string& at) {
        ApplyOverride(e, at, file, scope, inner, path, root);
    });
    ForEachIn(j, "children", where, file,
              [&](const Json& e, const std::string& at) { AddObject(e, at, file, scope, root); });
    return root;
}

// Changes one object of an expanded prefab. `inner` serves only to find the target; ids of added
// children and references in fields belong to `scope`, that of the file the override is written
// in.
void ScenePreparer::ApplyOverride(const Json& j, const std::string& where, const std::string& file,
                                  IdScope& scope, const IdScope& inner, const std::string& prefabPath,
                                  int root) {
    if (!j.is_object()) return problems_.Add(file, where, ContentJson::Expected("object", j));
    ContentJson::CheckKeys(
        j, {"target", "name", "tag", "layer", "active", "transform", "components", "children"}, file, where,
        problems_);
    // An override without "target" changes the prefab's root object.
    int target = root;
    if (auto it = j.find("target"); it != j.end()) {
        target = Lookup(inner, *it, Where(where, "target"), file, " in prefab " + Quote(prefabPath));
        if (target < 0) return;
    }
    ReadProperties(j, where, file, target);
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            problems_.Add(file, Where(where, "components"), ContentJson::Expected("list", *it));
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& c = (*it)[i];
                const std::string at = ContentJson::Index(Where(where, "components"), i);
                if (!c.is_object()) {
                    problems_.Add(file, at, ContentJson::Expected("object", c));
                    continue;
                }
                ContentJson::CheckKeys(c, {"type", "enabled", "fields"}, file, at, problems_);
                // A missing type becomes null here and shares the message for a type that is not a
                // string.
                const Json type = c.contains("type") ? c["type"] : Json();
                if (!type.is_string()) {
                    problems_.Add(file, Where(at, "type"),
                                  ContentJson::Expected("component type name", type));
                    continue;
                }
                // Overrides change components the prefab has; they add none.
                auto& list = out_.objects[static_cast<size_t>(target)].components;
                // Takes the first component of that type, so with two of one type the second is
                // not reached. The iterator stays valid through ReadFields below, which adds
                // neither objects nor components.
                auto found = std::find_if(list.begin(), list.end(), [&](const PreparedComponent& pc) {
                    return pc.type->name() == type.get_ref<const std::string&>();
                });
                if (found == list.end()) {
                    problems_.Add(
                        file, Where(at, "type"),
                        "the prefab object has no component " + Quote(type.get_ref<const std::string&>()));
                    continue;
                }
                if (auto e = c.find("enabled"); e != c.end()) {
                    if (e->is_boolean())
                        found->enabled = e->get<bool>();
                    else
                        problems_.Add(file, Where(at, "enabled"), ContentJson::Expected("bool", *e));
                }
                if (auto f = c.find("fields"); f != c.end())
                    ReadFields(*f, Where(at, "fields"), file, scope, *found);
            }
        }
    }
    ForEachIn(j, "children", where, file,
              [&](const Json& e, const std::string& at) { AddObject(e, at, file, scope, target); });
}

// Finds the object for an id or a path of ids and returns its index, or -1. For [3, "lamp"], id 3
// is looked up in `scope` and must be a prefab instance; "lamp" is then looked up in that
// instance's own scope. `inWhat` ends the message when the first id is unknown; later ones name
// the path walked so far.
int ScenePreparer::Lookup(const IdScope& scope, const Json& idOrPath, const std::string& where,
                          const std::string& file, std::string_view inWhat) {
    if (!FieldValueReader::IsIdOrPath(idOrPath)) {
        problems_.Add(file, where, ContentJson::Expected("id or list of ids", idOrPath));
        return -1;
    }
    const IdScope* current = &scope;
    const size_t count = idOrPath.is_array() ? idOrPath.size() : 1;
    std::string walked;
    for (size_t k = 0; k < count; ++k) {
        const Json& id = idOrPath.is_array() ? idOrPath[k] : idOrPath;
        const std::string key = id.dump();
        auto it = current->ids.find(key);
        if (it == current->ids.end()) {
            problems_.Add(file, where,
                          "no object with id " + key + (k == 0 ? std::string(inWhat) : " inside " + walked));
            return -1;
        }
        if (it->second.object < 0) return -1;  // a broken prefab instance, already reported
        walked += (walked.empty() ? "" : "/") + key;
        if (k + 1 < count) {
            // More ids follow, so this one has to lead into an instance; a plain object has no
            // inner scope.
            current = it->second.inner;
            if (!current) {
                problems_.Add(file, where, "object " + walked + " is not a prefab instance");
                return -1;
            }
        } else {
            return it->second.object;
        }
    }
    // Reached only with an empty path, as the last id returns from within the loop.
    return -1;
}

// acceptsComponent tests a component object, not a type, so one sample per type is created on
// first use and kept for later tests. It is not part of the prepared scene.
const Component* ScenePreparer::Prototype(const ComponentType* type) {
    auto& p = prototypes_[type];
    if (!p) p = type->Create();
    return p.get();
}

// Runs after overrides are applied, so a prefab's reference that an override replaced is not
// looked up and cannot cause a problem. Component lists are final by now, which the stored
// positions depend on.
void ScenePreparer::ResolveAll() {
    for (PreparedObject& o : out_.objects)
        for (PreparedComponent& c : o.components)
            for (PreparedField& f : c.fields) Resolve(f.value);
}

void ScenePreparer::Resolve(PreparedValue& v) {
    if (v.isList) {
        for (PreparedValue& e : v.list) Resolve(e);
        return;
    }
    // Plain values and references already settled have nothing left to look up.
    if (!v.unresolved) return;
    // Moving the details out clears them in the value and keeps them alive here for the messages
    // below.
    const std::shared_ptr<PreparedRef> ref = std::move(v.unresolved);
    // The lookup starts in the scope the reference was written in, so a reference inside a prefab
    // finds the objects of its own instance.
    const int target = Lookup(*ref->scope, ref->id, ref->where, ref->file, "");
    if (target < 0) return;
    v.object = target;
    if (v.ref == PreparedValue::Ref::Object) return;

    const auto& components = out_.objects[static_cast<size_t>(target)].components;
    const std::string objectName = ref->id.dump();
    // With a component type given, the first component of exactly that type is taken, and it must
    // also fit the field. An unknown type, one that does not fit and one the object lacks get
    // separate messages.
    if (!ref->componentType.empty()) {
        const ComponentType* named = TypeRegistry::Find(ref->componentType);
        if (!named)
            return problems_.Add(ref->file, ref->where + ".component",
                                 "unknown component type " + Quote(ref->componentType));
        for (size_t i = 0; i < components.size(); ++i) {
            if (components[i].type != named) continue;
            if (!ref->element->acceptsComponent(Prototype(named)))
                return problems_.Add(ref->file, ref->where,
                                     "a " + named->name() + " does not fit a " +
                                         ref->element->componentTypeName() + " reference");
            v.component = static_cast<int>(i);
            return;
        }
        return problems_.Add(ref->file, ref->where,
                             "object " + objectName + " has no component " + named->name());
    }
    // Without a type, the first component in file order that the field accepts is taken: if
    // component 0 does not fit but 1 and 2 do, the result is 1.
    for (size_t i = 0; i < components.size(); ++i)
        if (ref->element->acceptsComponent(Prototype(components[i].type))) {
            v.component = static_cast<int>(i);
            return;
        }
    problems_.Add(ref->file, ref->where,
                  "object " + objectName + " has no component " + ref->element->componentTypeName());
}

}  // namespace sv
