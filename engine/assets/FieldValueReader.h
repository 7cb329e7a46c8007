#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/IdScope.h"
#include "engine/assets/PreparedScene.h"

namespace sv {

class AssetDatabase;
class ProblemList;

// Reads field values of scene data against the field's reflected kind: plain values, enums
// by name, colours, vectors, lists, assets (loaded at once through the asset database) and
// references (kept unresolved until the whole document is read).
class FieldValueReader {
public:
    using Json = nlohmann::json;

    FieldValueReader(AssetDatabase& assets, ProblemList& problems);

    // Reads `j` as a value of `kind` (elements described by `element`) into `out`; false,
    // with problems added as "file: where: problem", when it does not fit. References name
    // ids of `scope`.
    bool Read(FieldKind kind, const FieldElement& element, const Json& j, const std::string& where,
              const std::string& file, const IdScope& scope, PreparedValue& out);

    // True for a valid id: an int or a non-empty string.
    static bool IsId(const Json& j);
    // True for an id or a non-empty list of ids.
    static bool IsIdOrPath(const Json& j);
    // Reads between `minCount` and `maxCount` numbers from a JSON list into `out`.
    static bool ReadFloats(const Json& j, size_t minCount, size_t maxCount, float* out);
    // `s` in double quotes.
    static std::string Quote(std::string_view s);

private:
    bool ReadReference(FieldKind kind, const FieldElement& element, const Json& j, const std::string& where,
                       const std::string& file, const IdScope& scope, PreparedValue& out);

    AssetDatabase& assets_;
    ProblemList& problems_;
};

}  // namespace sv
