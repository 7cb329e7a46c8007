/*
 * Turns the JSON of one field into a PreparedValue. Read switches on the field's kind, checks the
 * shape of the JSON and fills the output; a list calls Read again for its entries. References go
 * through ReadReference, which stores them as a PreparedRef, since the object they name may not be
 * known yet, while assets are loaded on the spot. A value that Read refuses adds to the shared
 * ProblemList and gives false, so the caller can carry on and gather further problems.
 */
#include "engine/assets/FieldValueReader.h"

#include <algorithm>
#include <cassert>
#include <climits>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/ProblemList.h"

namespace sv {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool ReadHexColor(const std::string& s, Color& out) {
    // The size is tested first, so s[0] is not reached for an empty string. With 7 characters the
    // loop below runs three times and alpha keeps its 1: "#ff8000" gives 1, 128/255 (about 0.5), 0
    // and 1.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    for (size_t k = 0; k * 2 + 1 < s.size(); ++k) {
        const int hi = HexDigit(s[1 + 2 * k]), lo = HexDigit(s[2 + 2 * k]);
        if (hi < 0 || lo < 0) return false;
        ch[k] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

std::string EnumChoices(const std::vector<std::string>& names) {
    std::string s;
    for (size_t i = 0; i < names.size(); ++i) s += (i ? ", " : "") + names[i];
    return s;
}

}  // namespace

FieldValueReader::FieldValueReader(AssetDatabase& assets, ProblemList& problems)
    : assets_(assets), problems_(problems) {}

bool FieldValueReader::IsId(const Json& j) {
    // Negative integers count as ids, but a number written with a fraction, such as 12.0, does
    // not.
    return j.is_number_integer() || (j.is_string() && !j.get_ref<const std::string&>().empty());
}

bool FieldValueReader::IsIdOrPath(const Json& j) {
    // The empty list needs its own test because all_of is true for it. Entries must be plain ids,
    // so a list inside the list is refused.
    return IsId(j) || (j.is_array() && !j.empty() && std::all_of(j.begin(), j.end(), IsId));
}

bool FieldValueReader::ReadFloats(const Json& j, size_t minCount, size_t maxCount, float* out) {
    // Checking the size before the loop keeps writes within the caller's array, which must hold
    // maxCount floats. Entries beyond the JSON's length are left alone, so the caller's initial
    // values act as defaults. After a failure the array may be partly overwritten.
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i)
        if (!ContentJson::Number(j[i], out[i])) return false;
    return true;
}

std::string FieldValueReader::Quote(std::string_view s) {
    std::string q;
    q.reserve(s.size() + 2);
    q.push_back('"');
    q.append(s);
    q.push_back('"');
    return q;
}

bool FieldValueReader::Read(FieldKind kind, const FieldElement& element, const Json& j,
                            const std::string& where, const std::string& file, const IdScope& scope,
                            PreparedValue& out) {
    // Gives false so that a case can report the mismatch and leave in one statement.
    auto wrong = [&](std::string_view what) {
        problems_.Add(file, where, ContentJson::Expected(what, j));
        return false;
    };
    switch (kind) {
        case FieldKind::List: {
            if (!j.is_array()) return wrong("list");
            out.isList = true;
            out.list.resize(j.size());
            bool ok = true;
            // Uses &= rather than a short-circuiting test so that entries after a bad one are
            // still read and their problems reported too. Each entry is read with the element's
            // kind and its own indexed path.
            for (size_t i = 0; i < j.size(); ++i)
                ok &=
                    Read(element.kind, element, j[i], ContentJson::Index(where, i), file, scope, out.list[i]);
            return ok;
        }
        case FieldKind::Bool:
            if (!j.is_boolean()) return wrong("bool");
            out.value = j.get<bool>();
            return true;
        case FieldKind::Int: {
            if (!j.is_number_integer()) return wrong("int");
            // The JSON library keeps integers above the long long range as unsigned, and
            // converting those to long long first could wrap them into range: 18446744073709551615
            // would become -1. Unsigned values are therefore compared with INT_MAX in their own
            // type, and 3000000000 is reported as out of range.
            const bool isUnsigned = j.is_number_unsigned();
            const long long v = isUnsigned ? 0 : j.get<long long>();
            if ((isUnsigned && j.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)) ||
                v < INT_MIN || v > INT_MAX) {
                problems_.Add(file, where, "int out of range");
                return false;
            }
            out.value = isUnsigned ? static_cast<int>(j.get<unsigned long long>()) : static_cast<int>(v);
            return true;
        }
        case FieldKind::Float: {
            float f = 0.f;
            if (!ContentJson::Number(j, f)) return wrong("float");
            out.value = f;
            return true;
        }
        case FieldKind::String:
            if (!j.is_string()) return wrong("string");
            out.value = j.get<std::string>();
            return true;
        case FieldKind::Vec2: {
            float v[2];
            if (!ReadFloats(j, 2, 2, v)) return wrong("vector2 [x, y]");
            out.value = Vec2{v[0], v[1]};
            return true;
        }
        case FieldKind::Vec3: {
            // Two numbers are enough: [3, 4] becomes (3, 4, 0).
            float v[3] = {0, 0, 0};
            if (!ReadFloats(j, 2, 3, v)) return wrong("vector3 [x, y, z]");
            out.value = Vec3{v[0], v[1], v[2]};
            return true;
        }
        case FieldKind::Color: {
            float v[4] = {1, 1, 1, 1};
            Color c;
            if (j.is_string() && ReadHexColor(j.get_ref<const std::string&>(), c)) {
                out.value = c;
                return true;
            }
            // A string that is not a hex colour also ends up here and is refused as not being a
            // list. Three numbers leave alpha at 1.
            if (!ReadFloats(j, 3, 4, v)) return wrong("colour [r, g, b, a] or \"#rrggbbaa\"");
            out.value = Color{v[0], v[1], v[2], v[3]};
            return true;
        }
        case FieldKind::Enum: {
            // An enum field must come with its list of names; this is a precondition on the
            // caller, not a content problem.
            assert(element.enumNames);
            if (!j.is_string()) return wrong("enum name");
            const auto& names = *element.enumNames;
            auto it = std::find(names.begin(), names.end(), j.get_ref<const std::string&>());
            if (it == names.end()) {
                problems_.Add(file, where, "expected one of " + EnumChoices(names) + ", got " + j.dump());
                return false;
            }
            // The stored int is the position in enumNames, so the order of that list decides the
            // value: the second name gives 1.
            out.value = static_cast<int>(it - names.begin());
            return true;
        }
        case FieldKind::Asset: {
            // Null is accepted and leaves the value unset, which stands for no asset.
            if (j.is_null()) return true;
            const std::string kindName = AssetKindName(element.assetKind);
            if (!j.is_string()) return wrong(kindName + " path");
            const std::string& path = j.get_ref<const std::string&>();
            std::vector<std::string> messages;
            auto asset = assets_.Load(element.assetKind, path, messages);
            if (!asset) {
                for (const std::string& m : messages)
                    problems_.Add(file, where, kindName + " " + Quote(path) + ": " + m);
                return false;
            }
            // The asset has the right kind by now, but a field may narrow that further with its
            // own test.
            if (element.acceptsAsset && !element.acceptsAsset(asset.get())) {
                problems_.Add(file, where, kindName + " " + Quote(path) + " does not fit this field");
                return false;
            }
            out.value = Value::AssetPtr(std::move(asset));
            return true;
        }
        case FieldKind::Object:
        case FieldKind::Component:
            return ReadReference(kind, element, j, where, file, scope, out);
        case FieldKind::None:
            break;
    }
    problems_.Add(file, where, "field of a kind scene data cannot set");
    return false;
}

bool FieldValueReader::ReadReference(FieldKind kind, const FieldElement& element, const Json& j,
                                     const std::string& where, const std::string& file, const IdScope& scope,
                                     PreparedValue& out) {
    // Set before the null check so that an empty reference is still marked as an object or
    // component reference.
    out.ref = kind == FieldKind::Object ? PreparedValue::Ref::Object : PreparedValue::Ref::Component;
    if (j.is_null()) return true;  // an empty reference
    const char* shape = kind == FieldKind::Object
                            ? "object reference {\"object\": id}"
                            : "component reference {\"object\": id, \"component\": type}";
    if (!j.is_object() || !j.contains("object")) {
        problems_.Add(file, where, ContentJson::Expected(shape, j));
        return false;
    }
    // Unknown keys are added as problems, but the result is not used here, so the reference is
    // still read and this function can return true with a problem added.
    if (kind == FieldKind::Object)
        ContentJson::CheckKeys(j, {"object"}, file, where, problems_);
    else
        ContentJson::CheckKeys(j, {"object", "component"}, file, where, problems_);
    const Json& id = j["object"];
    if (!IsIdOrPath(id)) {
        problems_.Add(file, ContentJson::Join(where, "object"),
                      ContentJson::Expected("id or list of ids", id));
        return false;
    }
    auto ref = std::make_shared<PreparedRef>();
    // Scope and element are kept as plain pointers, so both must outlive the PreparedRef. The id
    // and the two strings are copied.
    ref->scope = &scope;
    ref->id = id;
    ref->element = &element;
    ref->where = where;
    ref->file = file;
    // Without a "component" key componentType stays empty, which means the field's own type.
    if (auto it = j.find("component"); it != j.end() && kind == FieldKind::Component) {
        if (!it->is_string()) {
            problems_.Add(file, ContentJson::Join(where, "component"),
                          ContentJson::Expected("component type name", *it));
            return false;
        }
        ref->componentType = it->get<std::string>();
    }
    out.unresolved = std::move(ref);
    return true;
}

}  // namespace sv
