#pragma once
#include <string>

namespace sv {

class AssetDatabase;
class ProjectSettings;

// What every content harness loads against: the shipped project and assets folder, read
// once per process, so that fuzzed documents can name real sprites, sounds and prefabs.
class FuzzAssets {
public:
    // The shipped assets folder ($SIRENVILLE_ASSETS, else the source tree's).
    static const std::string& Root();
    // The shipped project settings, installed as the current ones.
    static const ProjectSettings& Project();
    // Installs `assets` as the current database for one run and clears the log.
    static void BeginRun(AssetDatabase& assets);
    // The same with a database over Root() shared by runs, so that the shipped sprites are
    // not read again each time; it is made anew every few thousand runs, so that the paths
    // fuzzed documents name do not pile up in its cache.
    static AssetDatabase& BeginRun();
};

}  // namespace sv
