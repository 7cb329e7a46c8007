#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// One row of the scene table: the name code loads, the number the scene flow uses for it
// (-1 for scenes reached only by name) and the scene file under the assets root.
struct SceneEntry {
    std::string name;
    std::string file;
    int number = -1;
};

// The project's settings from assets/project.json: the scene table, the sorting layers
// (back to front), the physics layers (by index) and the tags scene data may use.
class ProjectSettings {
public:
    static constexpr int kFormat = 1;
    static constexpr int kMaxPhysicsLayers = 32;

    // The built-in minimum: physics layer 0 "Default", sorting layer "Default", tag
    // "Untagged", no scenes.
    ProjectSettings();

    // Replaces these settings with those in `text`; on problems (added to `problems` as
    // "label: path: problem") the settings stay as they were and false is returned.
    bool Parse(std::string_view text, const std::string& label, std::vector<std::string>& problems);
    // Parse() on the file at `fullPath`, reported as `label`.
    bool LoadFile(const std::string& fullPath, const std::string& label, std::vector<std::string>& problems);

    const std::vector<SceneEntry>& scenes() const { return scenes_; }
    // The scene of this name / number, or null.
    const SceneEntry* FindScene(std::string_view name) const;
    const SceneEntry* FindScene(int number) const;

    // Sorting layers, back to front.
    const std::vector<std::string>& sortingLayers() const { return sortingLayers_; }
    // Position of a sorting layer from the back (0 = drawn first), or -1 when unknown.
    int SortingLayerIndex(std::string_view name) const;

    // Physics layer names by index ("" for an unused index).
    const std::vector<std::string>& physicsLayers() const { return physicsLayers_; }
    // Index of a physics layer (0..31), or -1 when unknown.
    int PhysicsLayerIndex(std::string_view name) const;
    // Name of a physics layer, or "" when the index is unused.
    std::string_view PhysicsLayerName(int index) const;

    const std::vector<std::string>& tags() const { return tags_; }
    bool HasTag(std::string_view tag) const;

    // Whether a carried item held at the screen's edge glides the camera that way (true
    // unless the file says "edgeGlide": false).
    bool edgeGlide() const { return edgeGlide_; }
    void SetEdgeGlide(bool on) { edgeGlide_ = on; }

    // The side (world units, at the default camera) that the content check asks of the hit
    // area of every draggable and tappable object; 0 (the default) asks nothing.
    float minimumHitArea() const { return minimumHitArea_; }

    // The settings of the running game: those set with SetCurrent, else the project file
    // under the default assets root (read once; the built-in minimum if it cannot be read,
    // with its problems written to the log).
    static const ProjectSettings& current();
    // Makes `settings` current (null goes back to the project file's).
    static void SetCurrent(const ProjectSettings* settings);
    // What SetCurrent last made current (null: the project file's).
    static const ProjectSettings* currentOverride();

private:
    std::vector<SceneEntry> scenes_;
    std::vector<std::string> sortingLayers_;
    std::vector<std::string> physicsLayers_;
    std::vector<std::string> tags_;
    bool edgeGlide_ = true;
    float minimumHitArea_ = 0.f;
};

}  // namespace sv
