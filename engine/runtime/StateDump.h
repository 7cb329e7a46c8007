#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sv {

class Engine;
class SceneObject;
struct Value;

// Writes the state of a running game as JSON: the active scene's name, the run time, every
// scene object (path, name, tag, active flags, world position, local scale, rotation in
// (-180, 180], parent path, each component's type, enabled flag and reflected fields; particle
// systems also say whether they emit and how many particles live), the whole settings store,
// the playing sound voices, the program-wide state of the registered component classes and
// every log line of the run. Other rooms may add sections of their own through extensions.
class StateDump {
public:
    using Extension = std::function<void(nlohmann::json& root)>;

    // The whole dump of `engine` now.
    static nlohmann::json Build(const Engine& engine);
    // Writes Build(engine) to `path`; false with `error` when the file cannot be written.
    static bool WriteFile(const Engine& engine, const std::string& path, std::string& error);
    // One reflected value as JSON (objects and components by path, assets by path).
    static nlohmann::json ToJson(const Value& value);
    // Adds a section writer that runs at the end of every Build (e.g. the settings store).
    static void AddExtension(Extension extension);
};

}  // namespace sv
