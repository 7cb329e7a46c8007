#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sv {

class ProblemList;

// Shared helpers for the JSON content files (scenes, prefabs, project, sprite metadata).
class ContentJson {
public:
    using Json = nlohmann::json;

    // The largest content document read, in bytes (8 MiB).
    static constexpr size_t kMaxBytes = size_t{8} << 20;
    // The deepest nesting of lists and objects in a document.
    static constexpr int kMaxDepth = 256;

    // Parses `text`; false with `problem` = "line L, column C: what is wrong" on bad syntax,
    // on nesting deeper than kMaxDepth and on a number beyond the double range.
    static bool Parse(std::string_view text, Json& out, std::string& problem);
    // The kind of a JSON value as messages name it: null, bool, int, float, string, list, object.
    static const char* KindName(const Json& j);
    // True for a number, or a list holding a number, beyond the float range (about +-3.4e38).
    static bool BeyondFloat(const Json& j);
    // "expected <what>, got <kind of j>" ("got a number beyond the float range" for such).
    static std::string Expected(std::string_view what, const Json& j);
    // Reports every key of the object `j` that is not in `allowed` as "unknown key" at
    // "<where>.<key>" (or "<key>" when `where` is empty).
    static void CheckKeys(const Json& j, std::initializer_list<std::string_view> allowed,
                          std::string_view file, std::string_view where, ProblemList& problems);
    // "<where>.<key>", or "<key>" at the top.
    static std::string Join(std::string_view where, std::string_view key);
    // "<where>[<index>]".
    static std::string Index(std::string_view where, size_t index);
    // A JSON number as a float (ints widen); false for anything else, and for a number
    // beyond the float range (about +-3.4e38).
    static bool Number(const Json& j, float& out);
};

}  // namespace sv
