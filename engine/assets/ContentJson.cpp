#include "engine/assets/ContentJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/assets/ProblemList.h"

namespace sv {

namespace {

// Finds the first place where lists and objects nest deeper than `limit`, as "line L,
// column C", before the parser sees the text: what reads a document walks it recursively,
// and a deep enough one would exhaust the stack there.
std::string TooDeep(std::string_view text, int limit) {
    int depth = 0, line = 1;
    size_t lineStart = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '\n') {
            ++line;
            lineStart = i + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return "line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

}  // namespace

bool ContentJson::Parse(std::string_view text, Json& out, std::string& problem) {
    if (const std::string at = TooDeep(text, kMaxDepth); !at.empty()) {
        problem = at + ": lists and objects nest deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    try {
        // A key given twice in one object would silently keep the last value only (a merge of
        // two authors' lists, say): it is an error here, named by its key.
        std::vector<std::vector<std::string>> keys;  // the keys seen so far in each open object
        std::string duplicate;
        auto note = [&](int, Json::parse_event_t event, Json& parsed) {
            switch (event) {
                case Json::parse_event_t::object_start:
                    keys.emplace_back();
                    break;
                case Json::parse_event_t::object_end:
                    if (!keys.empty()) keys.pop_back();
                    break;
                case Json::parse_event_t::key:
                    if (!keys.empty() && duplicate.empty()) {
                        const std::string& key = parsed.get_ref<const std::string&>();
                        std::vector<std::string>& seen = keys.back();
                        if (std::find(seen.begin(), seen.end(), key) != seen.end())
                            duplicate = key;
                        else
                            seen.push_back(key);
                    }
                    break;
                default:
                    break;
            }
            return true;
        };
        out = Json::parse(text.begin(), text.end(), note);
        if (!duplicate.empty()) {
            problem = "the key \"" + duplicate + "\" is given twice in one object (only one would count)";
            out = Json();
            return false;
        }
        return true;
    } catch (const Json::out_of_range& e) {
        // "number overflow parsing '1e400'": a number no double holds.
        const std::string what = e.what();
        const size_t at = what.find("number overflow");
        problem = "syntax error: " + (at == std::string::npos ? what : what.substr(at));
        return false;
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

bool ContentJson::BeyondFloat(const Json& j) {
    if (j.is_number_float()) return !(std::fabs(j.get<double>()) <= std::numeric_limits<float>::max());
    if (!j.is_array()) return false;
    for (const Json& e : j)
        if (e.is_number_float() && BeyondFloat(e)) return true;
    return false;
}

std::string ContentJson::Expected(std::string_view what, const Json& j) {
    if (BeyondFloat(j)) return "expected " + std::string(what) + ", got a number beyond the float range";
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
    // Converting a double beyond the float range is undefined, and an infinite coordinate
    // breaks physics and drawing alike.
    const double d = j.get<double>();
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace sv
