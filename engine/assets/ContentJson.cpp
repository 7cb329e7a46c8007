#include "engine/assets/ContentJson.h"

#include <algorithm>

#include "engine/assets/ProblemList.h"

namespace sv {

bool ContentJson::Parse(std::string_view text, Json& out, std::string& problem) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        // The library words it "[json.exception.parse_error.101] parse error at line 3,
        // column 5: syntax error ..."; keep the part from the line on.
        const std::string what = e.what();
        const std::string marker = "parse error at ";
        const size_t at = what.find(marker);
        problem = at == std::string::npos ? what : what.substr(at + marker.size());
        if (problem.rfind("line ", 0) != 0) problem = "syntax error: " + problem;
        return false;
    }
}

const char* ContentJson::KindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "int";
        case Json::value_t::number_float:
            return "float";
        case Json::value_t::string:
            return "string";
        case Json::value_t::array:
            return "list";
        case Json::value_t::object:
            return "object";
        default:
            return "value";
    }
}

std::string ContentJson::Expected(std::string_view what, const Json& j) {
    return "expected " + std::string(what) + ", got " + KindName(j);
}

void ContentJson::CheckKeys(const Json& j, std::initializer_list<std::string_view> allowed,
                            std::string_view file, std::string_view where, ProblemList& problems) {
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            problems.Add(file, Join(where, it.key()), "unknown key");
}

std::string ContentJson::Join(std::string_view where, std::string_view key) {
    std::string s;
    s.reserve(where.size() + key.size() + 1);
    s.append(where);
    if (!where.empty()) s.push_back('.');
    s.append(key);
    return s;
}

std::string ContentJson::Index(std::string_view where, size_t index) {
    return std::string(where) + "[" + std::to_string(index) + "]";
}

bool ContentJson::Number(const Json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}

}  // namespace sv
