#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"

namespace sv {

// Reads the JSON document at `fullPath`; false with a message in `problems` when the file
// cannot be read or is not JSON.
bool ReadAnimationJsonFile(const std::string& fullPath, nlohmann::json& doc,
                           std::vector<std::string>& problems);

// Loads referenced assets through AssetDatabase::current(), the database that is loading the
// clip or controller, so that shared assets are loaded once.
AssetResolver ResolveThroughCurrentDatabase();

}  // namespace sv
