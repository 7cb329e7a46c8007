// Scene documents: read and checked as the game loads them (content rules included) and,
// when sound, built into a world.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentRules.h"
#include "engine/assets/ProblemList.h"
#include "engine/assets/SceneLoader.h"
#include "engine/testing/HeadlessWorld.h"
#include "tools/fuzz/FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sv;
    AssetDatabase& assets = FuzzAssets::BeginRun();
    SceneLoader loader(assets, FuzzAssets::Project());
    const auto scene =
        loader.PrepareText(std::string_view(reinterpret_cast<const char*>(data), size), "scenes/fuzz.json");
    if (!scene->ok()) return 0;
    ProblemList rules;
    ContentRules::Check(*scene, rules);
    if (!rules.empty()) return 0;
    HeadlessWorld world;
    loader.Build(*scene, world.engine());
    world.Step();
    AssetDatabase::SetCurrent(nullptr);
    return 0;
}
