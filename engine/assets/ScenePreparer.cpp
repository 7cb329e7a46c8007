#include "engine/assets/ScenePreparer.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

// A reference as written, kept until every object of the document is known.
struct PreparedRef {
    const ScenePreparer::IdScope* scope = nullptr;
    ScenePreparer::Json id;     // an id, or a list of ids into prefab instances
    std::string componentType;  // named type, or empty for the field's own type
    const FieldElement* element = nullptr;
    std::string where;
    std::string file;
};

namespace {

using Json = ScenePreparer::Json;
constexpr int kFormat = 1;

std::string Quote(std::string_view s) {
    std::string q;
    q.reserve(s.size() + 2);
    q.push_back('"');
    q.append(s);
    q.push_back('"');
    return q;
}

bool IsId(const Json& j) {
    return j.is_number_integer() || (j.is_string() && !j.get_ref<const std::string&>().empty());
}

std::string Where(const std::string& where, std::string_view key) {
    return ContentJson::Join(where, key);
}

bool ReadFloats(const Json& j, size_t minCount, size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i)
        if (!ContentJson::Number(j[i], out[i])) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool ReadHexColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    for (size_t k = 0; k * 2 + 1 < s.size(); ++k) {
        const int hi = HexDigit(s[1 + 2 * k]), lo = HexDigit(s[2 + 2 * k]);
        if (hi < 0 || lo < 0) return false;
        ch[k] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

std::string EnumChoices(const std::vector<std::string>& names) {
    std::string s;
    for (size_t i = 0; i < names.size(); ++i) s += (i ? ", " : "") + names[i];
    return s;
}

}  // namespace

ScenePreparer::ScenePreparer(AssetDatabase& assets, const ProjectSettings& project, PreparedScene& out)
    : assets_(assets), project_(project), out_(out) {}

ScenePreparer::~ScenePreparer() = default;

void ScenePreparer::Run(std::string_view text) {
    Json doc;
    std::string syntax;
    if (!ContentJson::Parse(text, doc, syntax)) {
        problems_.Add(out_.label, "", syntax);
    } else {
        ReadDocument(doc);
        ResolveAll();
    }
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
    if (!doc.contains("format")) {
        problems_.Add(file, "format", "missing (this build reads format " + std::to_string(kFormat) + ")");
    } else if (!doc["format"].is_number_integer() || doc["format"].get<long long>() != kFormat) {
        problems_.Add(file, "format",
                      "unsupported format " + doc["format"].dump() + " (this build reads " +
                          std::to_string(kFormat) + ")");
        return;
    }
    IdScope& scope = scopes_.emplace_back();
    const bool hasObjects = doc.contains("objects"), hasRoot = doc.contains("root");
    if (hasObjects == hasRoot)
        return problems_.Add(file, "", "expected \"objects\" (a scene) or \"root\" (a prefab)");
    if (hasRoot) {
        AddObject(doc["root"], "root", file, scope, -1);
        return;
    }
    const Json& objects = doc["objects"];
    if (!objects.is_array()) return problems_.Add(file, "objects", ContentJson::Expected("list", objects));
    for (size_t i = 0; i < objects.size(); ++i)
        AddObject(objects[i], ContentJson::Index("objects", i), file, scope, -1);
}

int ScenePreparer::NewObject(int parent) {
    const int index = static_cast<int>(out_.objects.size());
    out_.objects.emplace_back().parent = parent;
    if (parent >= 0)
        out_.objects[static_cast<size_t>(parent)].children.push_back(index);
    else
        out_.roots.push_back(index);
    return index;
}

int ScenePreparer::AddObject(const Json& j, const std::string& where, const std::string& file, IdScope& scope,
                             int parent) {
    if (!j.is_object()) return problems_.Add(file, where, ContentJson::Expected("object", j)), -1;
    if (j.contains("prefab")) return AddInstance(j, where, file, scope, parent);
    ContentJson::CheckKeys(j, {"id", "name", "tag", "layer", "active", "transform", "components", "children"},
                           file, where, problems_);
    const int object = NewObject(parent);
    RegisterId(j, where, file, scope, object, nullptr);
    if (!j.contains("name")) problems_.Add(file, Where(where, "name"), "missing");
    ReadProperties(j, where, file, object);
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            problems_.Add(file, Where(where, "components"), ContentJson::Expected("list", *it));
        } else {
            const std::string base = Where(where, "components");
            for (size_t i = 0; i < it->size(); ++i)
                AddComponent((*it)[i], ContentJson::Index(base, i), file, scope, object);
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            problems_.Add(file, Where(where, "children"), ContentJson::Expected("list", *it));
        } else {
            const std::string base = Where(where, "children");
            for (size_t i = 0; i < it->size(); ++i)
                AddObject((*it)[i], ContentJson::Index(base, i), file, scope, object);
        }
    }
    return object;
}

void ScenePreparer::RegisterId(const Json& j, const std::string& where, const std::string& file,
                               IdScope& scope, int object, const IdScope* inner) {
    auto it = j.find("id");
    if (it == j.end()) return;
    if (!IsId(*it))
        return problems_.Add(file, Where(where, "id"), ContentJson::Expected("id (int or string)", *it));
    auto [entry, fresh] = scope.ids.try_emplace(it->dump(), IdEntry{object, inner, where});
    if (!fresh)
        problems_.Add(file, Where(where, "id"),
                      "duplicate id " + it->dump() + " (also " + entry->second.where + ")");
}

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

void ScenePreparer::ReadTransform(const Json& j, const std::string& where, const std::string& file,
                                  int object) {
    if (!j.is_object()) return problems_.Add(file, where, ContentJson::Expected("object", j));
    ContentJson::CheckKeys(j, {"position", "rotation", "scale"}, file, where, problems_);
    PreparedObject& o = out_.objects[static_cast<size_t>(object)];
    float v[3] = {0, 0, 0};
    if (auto it = j.find("position"); it != j.end()) {
        if (ReadFloats(*it, 2, 3, v))
            o.position = {v[0], v[1], it->size() == 3 ? v[2] : 0.f};
        else
            problems_.Add(file, Where(where, "position"), ContentJson::Expected("[x, y] or [x, y, z]", *it));
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        if (!ContentJson::Number(*it, o.rotation))
            problems_.Add(file, Where(where, "rotation"), ContentJson::Expected("degrees (float)", *it));
    }
    if (auto it = j.find("scale"); it != j.end()) {
        float s = 1.f;
        if (ContentJson::Number(*it, s))
            o.scale = {s, s, 1.f};
        else if (ReadFloats(*it, 2, 3, v))
            o.scale = {v[0], v[1], it->size() == 3 ? v[2] : 1.f};
        else
            problems_.Add(file, Where(where, "scale"),
                          ContentJson::Expected("a number, [x, y] or [x, y, z]", *it));
    }
}

void ScenePreparer::AddComponent(const Json& j, const std::string& where, const std::string& file,
                                 IdScope& scope, int object) {
    if (!j.is_object()) return problems_.Add(file, where, ContentJson::Expected("object", j));
    ContentJson::CheckKeys(j, {"type", "enabled", "fields"}, file, where, problems_);
    PreparedComponent c;
    auto type = j.find("type");
    if (type == j.end()) {
        problems_.Add(file, Where(where, "type"), "missing");
    } else if (!type->is_string()) {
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
    if (auto it = j.find("fields"); it != j.end() && c.type)
        ReadFields(*it, Where(where, "fields"), file, scope, c);
    if (c.type) out_.objects[static_cast<size_t>(object)].components.push_back(std::move(c));
}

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
        if (!ReadValue(field->kind, field->element, it.value(), Where(where, it.key()), file, scope, value))
            continue;
        // An override replaces what the prefab set.
        auto same = std::find_if(component.fields.begin(), component.fields.end(),
                                 [&](const PreparedField& f) { return f.field == field; });
        if (same != component.fields.end())
            same->value = std::move(value);
        else
            component.fields.push_back({field, std::move(value)});
    }
}

bool ScenePreparer::ReadValue(FieldKind kind, const FieldElement& element, const Json& j,
                              const std::string& where, const std::string& file, IdScope& scope,
                              PreparedValue& out) {
    auto wrong = [&](std::string_view what) {
        problems_.Add(file, where, ContentJson::Expected(what, j));
        return false;
    };
    switch (kind) {
        case FieldKind::List: {
            if (!j.is_array()) return wrong("list");
            out.isList = true;
            out.list.resize(j.size());
            bool ok = true;
            for (size_t i = 0; i < j.size(); ++i)
                ok &= ReadValue(element.kind, element, j[i], ContentJson::Index(where, i), file, scope,
                                out.list[i]);
            return ok;
        }
        case FieldKind::Bool:
            if (!j.is_boolean()) return wrong("bool");
            out.value = j.get<bool>();
            return true;
        case FieldKind::Int: {
            if (!j.is_number_integer()) return wrong("int");
            const bool isUnsigned = j.is_number_unsigned();
            const long long v = isUnsigned ? 0 : j.get<long long>();
            if ((isUnsigned && j.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)) ||
                v < INT_MIN || v > INT_MAX) {
                problems_.Add(file, where, "int out of range");
                return false;
            }
            out.value = isUnsigned ? static_cast<int>(j.get<unsigned long long>()) : static_cast<int>(v);
            return true;
        }
        case FieldKind::Float: {
            float f = 0.f;
            if (!ContentJson::Number(j, f)) return wrong("float");
            out.value = f;
            return true;
        }
        case FieldKind::String:
            if (!j.is_string()) return wrong("string");
            out.value = j.get<std::string>();
            return true;
        case FieldKind::Vec2: {
            float v[2];
            if (!ReadFloats(j, 2, 2, v)) return wrong("vector2 [x, y]");
            out.value = Vec2{v[0], v[1]};
            return true;
        }
        case FieldKind::Vec3: {
            float v[3] = {0, 0, 0};
            if (!ReadFloats(j, 2, 3, v)) return wrong("vector3 [x, y, z]");
            out.value = Vec3{v[0], v[1], v[2]};
            return true;
        }
        case FieldKind::Color: {
            float v[4] = {1, 1, 1, 1};
            Color c;
            if (j.is_string() && ReadHexColor(j.get_ref<const std::string&>(), c)) {
                out.value = c;
                return true;
            }
            if (!ReadFloats(j, 3, 4, v)) return wrong("colour [r, g, b, a] or \"#rrggbbaa\"");
            out.value = Color{v[0], v[1], v[2], v[3]};
            return true;
        }
        case FieldKind::Enum: {
            assert(element.enumNames);
            if (!j.is_string()) return wrong("enum name");
            const auto& names = *element.enumNames;
            auto it = std::find(names.begin(), names.end(), j.get_ref<const std::string&>());
            if (it == names.end()) {
                problems_.Add(file, where, "expected one of " + EnumChoices(names) + ", got " + j.dump());
                return false;
            }
            out.value = static_cast<int>(it - names.begin());
            return true;
        }
        case FieldKind::Asset: {
            if (j.is_null()) return true;
            const std::string kindName = AssetKindName(element.assetKind);
            if (!j.is_string()) return wrong(kindName + " path");
            const std::string& path = j.get_ref<const std::string&>();
            std::vector<std::string> messages;
            auto asset = assets_.Load(element.assetKind, path, messages);
            if (!asset) {
                for (const std::string& m : messages)
                    problems_.Add(file, where, kindName + " " + Quote(path) + ": " + m);
                return false;
            }
            if (element.acceptsAsset && !element.acceptsAsset(asset.get())) {
                problems_.Add(file, where, kindName + " " + Quote(path) + " does not fit this field");
                return false;
            }
            out.value = Value::AssetPtr(std::move(asset));
            return true;
        }
        case FieldKind::Object:
        case FieldKind::Component:
            return ReadReference(kind, element, j, where, file, scope, out);
        case FieldKind::None:
            break;
    }
    problems_.Add(file, where, "field of a kind scene data cannot set");
    return false;
}

bool ScenePreparer::ReadReference(FieldKind kind, const FieldElement& element, const Json& j,
                                  const std::string& where, const std::string& file, IdScope& scope,
                                  PreparedValue& out) {
    out.ref = kind == FieldKind::Object ? PreparedValue::Ref::Object : PreparedValue::Ref::Component;
    if (j.is_null()) return true;  // an empty reference
    const char* shape = kind == FieldKind::Object
                            ? "object reference {\"object\": id}"
                            : "component reference {\"object\": id, \"component\": type}";
    if (!j.is_object() || !j.contains("object")) {
        problems_.Add(file, where, ContentJson::Expected(shape, j));
        return false;
    }
    if (kind == FieldKind::Object)
        ContentJson::CheckKeys(j, {"object"}, file, where, problems_);
    else
        ContentJson::CheckKeys(j, {"object", "component"}, file, where, problems_);
    const Json& id = j["object"];
    const bool pathOk = id.is_array() && !id.empty() && std::all_of(id.begin(), id.end(), IsId);
    if (!IsId(id) && !pathOk) {
        problems_.Add(file, Where(where, "object"), ContentJson::Expected("id or list of ids", id));
        return false;
    }
    auto ref = std::make_shared<PreparedRef>();
    ref->scope = &scope;
    ref->id = id;
    ref->element = &element;
    ref->where = where;
    ref->file = file;
    if (auto it = j.find("component"); it != j.end() && kind == FieldKind::Component) {
        if (!it->is_string()) {
            problems_.Add(file, Where(where, "component"), ContentJson::Expected("component type name", *it));
            return false;
        }
        ref->componentType = it->get<std::string>();
    }
    out.unresolved = std::move(ref);
    return true;
}

const ScenePreparer::PrefabDoc* ScenePreparer::LoadPrefab(const std::string& path, const std::string& where,
                                                          const std::string& file) {
    auto it = prefabs_.find(path);
    if (it != prefabs_.end()) return it->second->ok ? it->second.get() : nullptr;
    auto doc = std::make_unique<PrefabDoc>();
    doc->label = path;
    const PrefabDoc* result = nullptr;
    std::string text, syntax;
    const std::filesystem::path p(path);
    if (path.empty() || p.is_absolute() || std::find(p.begin(), p.end(), "..") != p.end()) {
        problems_.Add(file, where, "prefab paths are relative to the assets folder");
    } else if (!FileReader::ReadAll(assets_.FullPath(path), text)) {
        problems_.Add(file, where, "prefab " + Quote(path) + ": file not found");
    } else if (!ContentJson::Parse(text, doc->json, syntax)) {
        problems_.Add(path, "", syntax);
    } else if (!doc->json.is_object()) {
        problems_.Add(path, "", ContentJson::Expected("object", doc->json));
    } else {
        ContentJson::CheckKeys(doc->json, {"format", "root"}, path, "", problems_);
        const Json& format = doc->json.contains("format") ? doc->json["format"] : Json();
        if (!format.is_number_integer() || format.get<long long>() != kFormat)
            problems_.Add(path, "format", "expected format " + std::to_string(kFormat));
        else if (!doc->json.contains("root"))
            problems_.Add(path, "root", "missing (a prefab has one root object)");
        else
            doc->ok = true, result = doc.get();
    }
    prefabs_.emplace(path, std::move(doc));
    return result;
}

int ScenePreparer::AddInstance(const Json& j, const std::string& where, const std::string& file,
                               IdScope& scope, int parent) {
    ContentJson::CheckKeys(
        j, {"id", "prefab", "name", "tag", "layer", "active", "transform", "overrides", "children"}, file,
        where, problems_);
    const Json& prefab = j["prefab"];
    if (!prefab.is_string()) {
        problems_.Add(file, Where(where, "prefab"), ContentJson::Expected("prefab path", prefab));
        RegisterId(j, where, file, scope, -1, nullptr);
        return -1;
    }
    const std::string path = prefab.get<std::string>();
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
    IdScope& inner = scopes_.emplace_back();
    const size_t problemsBefore = problems_.size();
    prefabStack_.push_back(path);
    const int root = AddObject(doc->json["root"], "root", doc->label, inner, parent);
    prefabStack_.pop_back();
    RegisterId(j, where, file, scope, root, &inner);
    if (root < 0 || problems_.size() != problemsBefore) return root;
    ReadProperties(j, where, file, root);
    if (auto it = j.find("overrides"); it != j.end()) {
        if (!it->is_array()) {
            problems_.Add(file, Where(where, "overrides"), ContentJson::Expected("list", *it));
        } else {
            const std::string base = Where(where, "overrides");
            for (size_t i = 0; i < it->size(); ++i)
                ApplyOverride((*it)[i], ContentJson::Index(base, i), file, scope, inner, path, root);
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            problems_.Add(file, Where(where, "children"), ContentJson::Expected("list", *it));
        } else {
            const std::string base = Where(where, "children");
            for (size_t i = 0; i < it->size(); ++i)
                AddObject((*it)[i], ContentJson::Index(base, i), file, scope, root);
        }
    }
    return root;
}

void ScenePreparer::ApplyOverride(const Json& j, const std::string& where, const std::string& file,
                                  IdScope& scope, const IdScope& inner, const std::string& prefabPath,
                                  int root) {
    if (!j.is_object()) return problems_.Add(file, where, ContentJson::Expected("object", j));
    ContentJson::CheckKeys(
        j, {"target", "name", "tag", "layer", "active", "transform", "components", "children"}, file, where,
        problems_);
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
                const Json type = c.contains("type") ? c["type"] : Json();
                if (!type.is_string()) {
                    problems_.Add(file, Where(at, "type"),
                                  ContentJson::Expected("component type name", type));
                    continue;
                }
                // Overrides change components the prefab has; they add none.
                auto& list = out_.objects[static_cast<size_t>(target)].components;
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
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            problems_.Add(file, Where(where, "children"), ContentJson::Expected("list", *it));
        } else {
            const std::string base = Where(where, "children");
            for (size_t i = 0; i < it->size(); ++i)
                AddObject((*it)[i], ContentJson::Index(base, i), file, scope, target);
        }
    }
}

int ScenePreparer::Lookup(const IdScope& scope, const Json& idOrPath, const std::string& where,
                          const std::string& file, std::string_view inWhat) {
    if (!IsId(idOrPath) &&
        !(idOrPath.is_array() && !idOrPath.empty() && std::all_of(idOrPath.begin(), idOrPath.end(), IsId))) {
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
            current = it->second.inner;
            if (!current) {
                problems_.Add(file, where, "object " + walked + " is not a prefab instance");
                return -1;
            }
        } else {
            return it->second.object;
        }
    }
    return -1;
}

const Component* ScenePreparer::Prototype(const ComponentType* type) {
    auto& p = prototypes_[type];
    if (!p) p = type->Create();
    return p.get();
}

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
    if (!v.unresolved) return;
    const std::shared_ptr<PreparedRef> ref = std::move(v.unresolved);
    const int target = Lookup(*ref->scope, ref->id, ref->where, ref->file, "");
    if (target < 0) return;
    v.object = target;
    if (v.ref == PreparedValue::Ref::Object) return;

    const auto& components = out_.objects[static_cast<size_t>(target)].components;
    const std::string objectName = ref->id.dump();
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
    for (size_t i = 0; i < components.size(); ++i)
        if (ref->element->acceptsComponent(Prototype(components[i].type))) {
            v.component = static_cast<int>(i);
            return;
        }
    problems_.Add(ref->file, ref->where,
                  "object " + objectName + " has no component " + ref->element->componentTypeName());
}

}  // namespace sv
