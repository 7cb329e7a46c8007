#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/core/EngineModule.h"

namespace sv {

class AssetDatabase;
class Engine;
class ProjectSettings;
struct SceneEntry;

// Changes scenes: finds a scene by name or number in the project's scene table, checks its
// file at once (what the content check checks, the components' rules included) and, when it
// is sound, replaces the current scene at the end of the frame
// (at most one change per frame). Objects kept across scenes survive the change. Installed
// as an engine module; game code reaches it with SceneManager::Of(engine).
class SceneManager : public EngineModule {
public:
    SceneManager(Engine& engine, AssetDatabase& assets, const ProjectSettings& project);

    // The scene manager installed in `engine`, or null.
    static SceneManager* Of(const Engine& engine);

    // Asks to replace the current scene with the scene `name` / number `number` of the
    // table at the end of this frame. False, with a log line per problem, when the scene is
    // unknown, its file has problems (the current scene stays) or a change is pending.
    bool LoadScene(std::string_view name);
    bool LoadScene(int number);
    // The same for a scene file given by path, shown afterwards as `sceneName`.
    bool LoadSceneFile(const std::string& path, std::string sceneName);

    // Replaces the current scene at once, outside a frame step (start-up, tests). Returns
    // the problems; with any, nothing changes.
    std::vector<std::string> LoadSceneNow(std::string_view name);
    std::vector<std::string> LoadSceneFileNow(const std::string& path, std::string sceneName);
    std::vector<std::string> LoadSceneTextNow(std::string_view text, std::string sceneName);

    // True when the scene of number `number` is in the table and its file is on disk (doors
    // to scenes not made yet hide themselves with this).
    bool SceneFileExists(int number) const;

    // The name of the scene shown now ("" before the first).
    const std::string& activeSceneName() const;
    const SceneLoader& loader() const { return loader_; }

private:
    bool Request(std::shared_ptr<const PreparedScene> scene, std::string sceneName);
    std::vector<std::string> ReplaceNow(std::shared_ptr<const PreparedScene> scene, std::string sceneName);
    // `scene`, or a scene with no objects that lists the content rules it breaks.
    static std::shared_ptr<const PreparedScene> Checked(std::shared_ptr<const PreparedScene> scene);
    const SceneEntry* Find(std::string_view name, std::vector<std::string>& problems) const;

    Engine& engine_;
    const ProjectSettings& project_;
    SceneLoader loader_;
};

}  // namespace sv
