// Animation clip documents (`*.anim.json`), their sprites named through the shipped assets.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationAssetFiles.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentJson.h"
#include "tools/fuzz/FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sv;
    // The sprite resolver passed to FromJson works through the current database, so one must be
    // installed before the clip is read.
    FuzzAssets::BeginRun();
    ContentJson::Json doc;
    std::string problem;
    if (ContentJson::Parse(std::string_view(reinterpret_cast<const char*>(data), size), doc, problem)) {
        std::vector<std::string> problems;
        AnimationClip::FromJson(doc, "anims/fuzz.anim.json", ResolveThroughCurrentDatabase(), problems);
    }
    // Only the current pointer is dropped: the shared database lives on in FuzzAssets, and the
    // next BeginRun installs it again.
    AssetDatabase::SetCurrent(nullptr);
    return 0;
}
