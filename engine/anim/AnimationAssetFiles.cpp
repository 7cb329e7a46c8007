/*
 * Reads an animation document into JSON and supplies the function that loads the assets it names.
 * Failures come back as messages in the caller's problem list, next to a false or null result.
 */
#include "engine/anim/AnimationAssetFiles.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/FileReader.h"

namespace sv {

bool ReadAnimationJsonFile(const std::string& fullPath, nlohmann::json& doc,
                           std::vector<std::string>& problems) {
    // The same limits as every other content document: regular files, size, depth, numbers.
    std::string text, problem;
    if (!FileReader::ReadAll(fullPath, text, problem, ContentJson::kMaxBytes)) {
        problems.push_back(problem);
        return false;
    }
    if (!ContentJson::Parse(text, doc, problem)) {
        problems.push_back("not valid JSON (" + problem + ")");
        return false;
    }
    return true;
}

AssetResolver ResolveThroughCurrentDatabase() {
    // The database is looked up at each call, not when the resolver is made, so the function holds
    // no pointer that could go stale.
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
