/*
 * Keeps the process-wide state that content harnesses share in function-local statics, built on
 * first use. Both BeginRun overloads go through Project(), which installs the settings as current
 * again on every call, not just the first. The database is then made current and the log emptied.
 */
#include "tools/fuzz/FuzzAssets.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"

namespace sv {

const std::string& FuzzAssets::Root() {
    static const std::string root = [] {
        const char* env = std::getenv("SIRENVILLE_ASSETS");
        return std::string(env && *env ? env : SV_SOURCE_DIR "/assets");
    }();
    return root;
}

const ProjectSettings& FuzzAssets::Project() {
    static const ProjectSettings project = [] {
        // Log lines pile up over millions of runs; the harnesses only look for crashes.
        Log::SetEcho(false);
        ProjectSettings p;
        std::vector<std::string> problems;
        if (!p.LoadFile(Root() + "/project.json", "project.json", problems)) {
            for (const std::string& line : problems) std::fprintf(stderr, "%s\n", line.c_str());
            std::abort();
        }
        return p;
    }();
    ProjectSettings::SetCurrent(&project);
    return project;
}

void FuzzAssets::BeginRun(AssetDatabase& assets) {
    Project();
    AssetDatabase::SetCurrent(&assets);
    Log::Clear();
}

AssetDatabase& FuzzAssets::BeginRun() {
    static std::unique_ptr<AssetDatabase> shared;
    static int runs = 0;
    // The first call short-circuits before the increment, so the database is replaced on the
    // 4096th call after it.
    if (!shared || ++runs % 4096 == 0) {
        // The assignment below destroys the old database, so the current pointer lets go first.
        AssetDatabase::SetCurrent(nullptr);
        shared = std::make_unique<AssetDatabase>(Root());
    }
    BeginRun(*shared);
    return *shared;
}

}  // namespace sv
