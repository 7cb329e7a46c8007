#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "engine/core/FieldInfo.h"

namespace sv {

struct IdScope;

// What an id of a scene or prefab document stands for while the document is prepared.
struct IdEntry {
    int object = -1;                 // index of the object; -1 for a prefab instance that could not be made
    const IdScope* inner = nullptr;  // for prefab instances: the ids of the instance's own objects
    std::string where;               // where the id was declared, for messages
};

// The ids of one document, or of one prefab instance (its prefab's ids, apart from the
// ids of every other instance). Keys are the ids as JSON writes them (12, "cup").
struct IdScope {
    std::unordered_map<std::string, IdEntry> ids;
};

// A reference as written, kept until every object of the document is known.
struct PreparedRef {
    const IdScope* scope = nullptr;
    nlohmann::json id;          // an id, or a list of ids into prefab instances
    std::string componentType;  // named type, or empty for the field's own type
    const FieldElement* element = nullptr;
    std::string where;
    std::string file;
};

}  // namespace sv
