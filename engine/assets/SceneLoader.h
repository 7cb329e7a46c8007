#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/PreparedScene.h"

namespace sv {

class AssetDatabase;
class Engine;
class ProjectSettings;
class SceneObject;

// Reads scene and prefab files (format in docs/content-format.md) and builds them through
// the runtime. Every file is checked in full before anything is created: a file with
// problems creates nothing and reports all of them, each as "file: path.to.field: problem".
class SceneLoader {
public:
    static constexpr int kFormat = 1;

    SceneLoader(AssetDatabase& assets, const ProjectSettings& project);

    // Reads and checks the file at `path`: an assets path ("scenes/lobby.json") or a file
    // on disk. The result is ready to build, or lists its problems.
    std::shared_ptr<const PreparedScene> PrepareFile(const std::string& path) const;
    // The same for a document held in memory; messages name it `label`.
    std::shared_ptr<const PreparedScene> PrepareText(std::string_view text, const std::string& label) const;

    // Creates the objects of a problem-free prepared scene in `engine`, as the last roots (or
    // the last children of `parent`), in one batch: every field and reference is set before
    // any component's "at creation". Returns the new top-level objects.
    std::vector<SceneObject*> Build(const PreparedScene& scene, Engine& engine,
                                    SceneObject* parent = nullptr) const;

    // PrepareFile / PrepareText, then Build when there is no problem. Returns the problems
    // (empty on success); `roots`, if given, receives the new top-level objects.
    std::vector<std::string> LoadFile(const std::string& path, Engine& engine, SceneObject* parent = nullptr,
                                      std::vector<SceneObject*>* roots = nullptr) const;
    std::vector<std::string> LoadText(std::string_view text, const std::string& label, Engine& engine,
                                      SceneObject* parent = nullptr,
                                      std::vector<SceneObject*>* roots = nullptr) const;

    // Where the file `path` is read from, and how messages name it: an assets path when the
    // file lies under the assets root, else the path as given.
    std::string FullPathFor(const std::string& path) const;
    std::string LabelFor(const std::string& path) const;

    AssetDatabase& assets() const { return assets_; }
    const ProjectSettings& project() const { return project_; }

private:
    AssetDatabase& assets_;
    const ProjectSettings& project_;
};

}  // namespace sv
