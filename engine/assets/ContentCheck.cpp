#include "engine/assets/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentRules.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"

namespace sv {

namespace fs = std::filesystem;

ContentCheck::ContentCheck(std::string assetsRoot) : root_(std::move(assetsRoot)) {}

std::vector<std::string> ContentCheck::Run(const std::vector<std::string>& files) {
    checked_.clear();
    std::vector<std::string> problems;
    ProjectSettings project;
    project.LoadFile(root_ + "/project.json", "project.json", problems);

    AssetDatabase assets(root_);
    // Loaders that need other assets find them through the current database.
    AssetDatabase* previous = AssetDatabase::current();
    AssetDatabase::SetCurrent(&assets);
    // Rules that follow the project's own settings read the checked project's.
    const ProjectSettings* previousProject = ProjectSettings::currentOverride();
    ProjectSettings::SetCurrent(&project);
    SceneLoader loader(assets, project);

    std::vector<std::string> todo = files;
    if (todo.empty()) {
        std::set<std::string> seen;
        for (const SceneEntry& e : project.scenes())
            if (FileReader::IsFile(assets.FullPath(e.file)) && seen.insert(e.file).second)
                todo.push_back(e.file);
        // Files in the content folders that the table does not name are checked as well.
        for (const char* folder : {"scenes", "prefabs"}) {
            std::error_code ec;
            std::vector<std::string> found;
            for (const auto& entry : fs::recursive_directory_iterator(root_ + "/" + folder, ec))
                if (entry.is_regular_file() && entry.path().extension() == ".json")
                    found.push_back(entry.path().lexically_relative(root_).generic_string());
            std::sort(found.begin(), found.end());
            for (std::string& f : found)
                if (seen.insert(f).second) todo.push_back(std::move(f));
        }
    }
    // What the components require of their scenes; a prefab's own lines are not repeated
    // for every scene that uses it.
    ProblemList required;
    for (const std::string& file : todo) {
        auto scene = loader.PrepareFile(file);
        checked_.push_back(scene->label);
        problems.insert(problems.end(), scene->problems.begin(), scene->problems.end());
        const size_t before = required.size();
        ContentRules::Check(*scene, required);
        problems.insert(problems.end(), required.lines().begin() + static_cast<std::ptrdiff_t>(before),
                        required.lines().end());
    }
    AssetDatabase::SetCurrent(previous);
    ProjectSettings::SetCurrent(previousProject);
    return problems;
}

}  // namespace sv
