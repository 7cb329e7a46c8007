// The project settings document.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // No FuzzAssets call happens here, so the harness turns echo off itself.
    sv::Log::SetEcho(false);
    // A new object for each input keeps one document's settings out of the next run.
    sv::ProjectSettings project;
    std::vector<std::string> problems;
    if (project.Parse(std::string_view(reinterpret_cast<const char*>(data), size), "project.json",
                      problems)) {
        // What scene loading asks of a project.
        for (const sv::SceneEntry& e : project.scenes()) {
            // The results are dropped: the lookups only have to survive whatever names and numbers
            // the document gave.
            project.FindScene(e.name);
            project.FindScene(e.number);
        }
        for (const std::string& layer : project.sortingLayers()) project.SortingLayerIndex(layer);
    }
    return 0;
}
