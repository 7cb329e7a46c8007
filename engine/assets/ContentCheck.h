#pragma once
#include <string>
#include <vector>

namespace sv {

// The content check: reads the project settings and scene files the way the game does and
// reports every problem, each as "file: path.to.field: problem". Builds nothing.
class ContentCheck {
public:
    // Checks against the assets folder `assetsRoot`.
    explicit ContentCheck(std::string assetsRoot);

    // Checks project.json, then `files` (scene or prefab files: assets paths or paths on
    // disk) or, when `files` is empty, every scene of the project's table whose file exists
    // and every other .json file under scenes/ and prefabs/. Returns every problem found.
    std::vector<std::string> Run(const std::vector<std::string>& files);
    // The files the last Run checked, as messages name them.
    const std::vector<std::string>& checked() const { return checked_; }

private:
    std::string root_;
    std::vector<std::string> checked_;
};

}  // namespace sv
