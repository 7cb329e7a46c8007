#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldValueReader.h"
#include "engine/assets/IdScope.h"
#include "engine/assets/PreparedScene.h"
#include "engine/assets/ProblemList.h"

namespace sv {

class AssetDatabase;
class ProjectSettings;
class Component;

// Reads one scene or prefab document into a PreparedScene and checks all of it: keys,
// component types, fields and their value types, tags, physics layers, ids, references,
// prefabs (with their overrides) and assets. Used once per document by SceneLoader.
class ScenePreparer {
public:
    using Json = nlohmann::json;

    // The deepest object hierarchy a document may make, prefab instances included (levels).
    static constexpr int kMaxHierarchyDepth = 100;
    // The largest magnitude of a transform's position, scale and rotation (units, degrees).
    static constexpr float kMaxCoordinate = 100000.f;
    // The range of every sorting order field ("sortingOrder...", ints).
    static constexpr int kMinSortingOrder = -32768;
    static constexpr int kMaxSortingOrder = 32767;

    ScenePreparer(AssetDatabase& assets, const ProjectSettings& project, PreparedScene& out);
    ~ScenePreparer();

    // Prepares the document `text`, known in messages as `out.label`.
    void Run(std::string_view text);

private:
    struct PrefabDoc {
        std::string label;
        Json json;
        bool ok = false;
    };

    void ReadDocument(const Json& doc);
    int AddObject(const Json& j, const std::string& where, const std::string& file, IdScope& scope,
                  int parent);
    int AddInstance(const Json& j, const std::string& where, const std::string& file, IdScope& scope,
                    int parent);
    int NewObject(int parent);
    void RegisterId(const Json& j, const std::string& where, const std::string& file, IdScope& scope,
                    int object, const IdScope* inner);
    void ReadProperties(const Json& j, const std::string& where, const std::string& file, int object);
    void ReadTransform(const Json& j, const std::string& where, const std::string& file, int object);
    void AddComponent(const Json& j, const std::string& where, const std::string& file, IdScope& scope,
                      int object);
    // Calls `each` for every element of the list under `key` (when present), with its place;
    // reports a value that is not a list.
    void ForEachIn(const Json& j, const char* key, const std::string& where, const std::string& file,
                   const std::function<void(const Json&, const std::string&)>& each);
    // Runs the field's own validity check (if it has one) on a read value; false after
    // reporting a problem.
    bool CheckValue(const FieldInfo& field, const PreparedValue& value, const std::string& where,
                    const std::string& file);
    // Reports a sorting order field's value outside kMinSortingOrder..kMaxSortingOrder.
    bool CheckSortingOrder(const FieldInfo& field, const PreparedValue& value, const std::string& where,
                           const std::string& file);
    void ReadFields(const Json& fields, const std::string& where, const std::string& file, IdScope& scope,
                    PreparedComponent& component);
    void ApplyOverride(const Json& j, const std::string& where, const std::string& file, IdScope& scope,
                       const IdScope& inner, const std::string& prefabPath, int root);
    const PrefabDoc* LoadPrefab(const std::string& path, const std::string& where, const std::string& file);
    int Lookup(const IdScope& scope, const Json& idOrPath, const std::string& where, const std::string& file,
               std::string_view inWhat);
    void ResolveAll();
    void Resolve(PreparedValue& v);
    const Component* Prototype(const ComponentType* type);

    AssetDatabase& assets_;
    const ProjectSettings& project_;
    PreparedScene& out_;
    ProblemList problems_;
    FieldValueReader values_;
    std::deque<IdScope> scopes_;
    std::map<std::string, std::unique_ptr<PrefabDoc>, std::less<>> prefabs_;
    std::vector<std::string> prefabStack_;
    std::map<const ComponentType*, std::unique_ptr<Component>> prototypes_;
};

}  // namespace sv
