// Prefab documents: read as a file of their own, through an instance in a scene that
// overrides and extends it, as the game reads them.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/testing/HeadlessWorld.h"
#include "tools/fuzz/FuzzAssets.h"

namespace {

// An assets folder of our own: the shipped folders linked in, and the fuzzed prefab beside
// them.
const std::string& Folder() {
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        const fs::path dir = fs::temp_directory_path() / ("sv_fuzz_prefab_" + std::to_string(::getpid()));
        fs::create_directories(dir / "fuzz");
        for (const auto& entry : fs::directory_iterator(sv::FuzzAssets::Root())) {
            std::error_code ec;
            fs::create_symlink(entry.path(), dir / entry.path().filename(), ec);
        }
        return dir.string();
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sv;
    {
        FILE* f = std::fopen((Folder() + "/fuzz/p.json").c_str(), "wb");
        if (!f) return 0;
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    AssetDatabase assets(Folder());
    FuzzAssets::BeginRun(assets);
    SceneLoader loader(assets, FuzzAssets::Project());
    const auto scene = loader.PrepareText(R"({"format": 1, "objects": [
        {"id": "a", "prefab": "fuzz/p.json", "name": "A", "transform": {"position": [1, 2]}},
        {"id": "b", "prefab": "fuzz/p.json", "overrides": [{"active": false}],
         "children": [{"name": "Extra"}]}]})",
                                          "scenes/fuzz.json");
    if (scene->ok()) {
        HeadlessWorld world;
        loader.Build(*scene, world.engine());
        world.Step();
    }
    AssetDatabase::SetCurrent(nullptr);
    return 0;
}
