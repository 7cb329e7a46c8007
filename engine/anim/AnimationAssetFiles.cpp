#include "engine/anim/AnimationAssetFiles.h"

#include <fstream>

#include "engine/assets/AssetDatabase.h"

namespace sv {

bool ReadAnimationJsonFile(const std::string& fullPath, nlohmann::json& doc,
                           std::vector<std::string>& problems) {
    std::ifstream in(fullPath);
    if (!in) {
        problems.push_back("cannot read the file");
        return false;
    }
    doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        problems.push_back("not valid JSON");
        return false;
    }
    return true;
}

AssetResolver ResolveThroughCurrentDatabase() {
    return [](AssetKind kind, const std::string& path, std::vector<std::string>& problems) {
        AssetDatabase* db = AssetDatabase::current();
        if (!db) {
            problems.push_back("no asset database to load \"" + path + "\"");
            return std::shared_ptr<const Asset>();
        }
        return db->Load(kind, path, problems);
    };
}

}  // namespace sv
