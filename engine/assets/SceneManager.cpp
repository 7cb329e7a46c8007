/*
 * Swaps the engine's scene for another one, either at a moment the engine picks or at once. Both
 * ways prepare the file through loader_, pass it through Checked and only then destroy the old
 * objects, so a rejected scene leaves the current one standing. The LoadScene and LoadSceneFile
 * calls go through Request, which logs problems and queues the swap; the Now variants go through
 * ReplaceNow, which swaps directly and returns the problems.
 */
#include "engine/assets/SceneManager.h"

#include "engine/assets/ContentRules.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/ProblemList.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sv {

SceneManager::SceneManager(Engine& engine, AssetDatabase& assets, const ProjectSettings& project)
    : engine_(engine), project_(project), loader_(assets, project) {}

SceneManager* SceneManager::Of(const Engine& engine) {
    return engine.module<SceneManager>();
}

const SceneEntry* SceneManager::Find(std::string_view name, std::vector<std::string>& problems) const {
    const SceneEntry* e = project_.FindScene(name);
    if (!e) problems.push_back("No scene named \"" + std::string(name) + "\" in the project");
    return e;
}

// The prepared scene is const and shared, so a rejection is a new scene that carries the label and
// the broken rules but no objects. Scenes that already have problems skip the rules, which
// therefore see complete scenes only.
std::shared_ptr<const PreparedScene> SceneManager::Checked(std::shared_ptr<const PreparedScene> scene) {
    // The same rules as the content check: a scene it rejects is never played.
    if (!scene->ok()) return scene;
    ProblemList rules;
    ContentRules::Check(*scene, rules);
    if (rules.empty()) return scene;
    auto rejected = std::make_shared<PreparedScene>();
    rejected->label = scene->label;
    rejected->prefab = scene->prefab;
    rejected->problems = rules.Take();
    return rejected;
}

bool SceneManager::Request(std::shared_ptr<const PreparedScene> scene, std::string sceneName) {
    // The file is checked now, so that a broken scene never tears down the current one.
    scene = Checked(std::move(scene));
    if (!scene->ok()) {
        Log::Write("Scene \"" + sceneName + "\" not loaded:");
        for (const std::string& p : scene->problems) Log::Write(p);
        return false;
    }
    // The callback shares ownership of the prepared scene, which keeps it alive until the change
    // runs. It holds a plain `this`, so the manager must still exist then.
    return engine_.RequestSceneChange(sceneName, [this, scene] {
        engine_.DestroyAllExceptKept();
        loader_.Build(*scene, engine_);
    });
}

bool SceneManager::LoadScene(std::string_view name) {
    std::vector<std::string> problems;
    const SceneEntry* e = Find(name, problems);
    // Find adds a problem whenever it returns null, so front() is valid here.
    if (!e) return Log::Write(problems.front()), false;
    return Request(loader_.PrepareFile(e->file), e->name);
}

bool SceneManager::LoadScene(int number) {
    const SceneEntry* e = project_.FindScene(number);
    if (!e) return Log::Write("No scene number " + std::to_string(number) + " in the project"), false;
    return Request(loader_.PrepareFile(e->file), e->name);
}

bool SceneManager::LoadSceneFile(const std::string& path, std::string sceneName) {
    return Request(loader_.PrepareFile(path), std::move(sceneName));
}

std::vector<std::string> SceneManager::ReplaceNow(std::shared_ptr<const PreparedScene> scene,
                                                  std::string sceneName) {
    scene = Checked(std::move(scene));
    if (!scene->ok()) return scene->problems;
    engine_.DestroyAllExceptKept();
    // Set before Build, so that code asking for the active scene name while objects are created
    // gets the new one.
    engine_.SetActiveSceneName(std::move(sceneName));
    loader_.Build(*scene, engine_);
    return {};
}

std::vector<std::string> SceneManager::LoadSceneNow(std::string_view name) {
    std::vector<std::string> problems;
    const SceneEntry* e = Find(name, problems);
    if (!e) return problems;
    return ReplaceNow(loader_.PrepareFile(e->file), e->name);
}

std::vector<std::string> SceneManager::LoadSceneFileNow(const std::string& path, std::string sceneName) {
    return ReplaceNow(loader_.PrepareFile(path), std::move(sceneName));
}

std::vector<std::string> SceneManager::LoadSceneTextNow(std::string_view text, std::string sceneName) {
    // sceneName is used by both arguments, whose order of evaluation is not fixed; moving it into
    // one could leave the other empty.
    return ReplaceNow(loader_.PrepareText(text, sceneName), sceneName);
}

const std::string& SceneManager::activeSceneName() const {
    return engine_.activeSceneName();
}

// Looks for the file only and does not read it: a scene with problems in its file still counts as
// existing.
bool SceneManager::SceneFileExists(int number) const {
    const SceneEntry* e = project_.FindScene(number);
    return e && FileReader::IsFile(loader_.FullPathFor(e->file));
}

}  // namespace sv
