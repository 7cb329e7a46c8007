/*
 * Turns a JSON document into an animation clip, or into a list of what is wrong with it. The
 * loader registered with the asset database reads the file and hands it to FromJson, which reads
 * the header values, then the curves, then the events. Each curve's target is settled before its
 * keys, because the target decides what type the key values must have. Reading goes on after most
 * errors so that an author sees many at once, but a single message is enough to refuse the clip.
 * Messages share the caller's list and carry the field path they belong to.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationAssetFiles.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ComponentType.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

namespace {

using json = nlohmann::json;

constexpr int kFormat = 1;

struct PropertyName {
    const char* name;
    AnimatedProperty property;
};
// Spellings accepted for "property". ReadCurveTarget repeats these names in its error message and
// reads all of them but "active" as float curves, so a new entry has to be matched there.
constexpr PropertyName kProperties[] = {
    {"position.x", AnimatedProperty::PositionX}, {"position.y", AnimatedProperty::PositionY},
    {"rotation", AnimatedProperty::Rotation},    {"scale.x", AnimatedProperty::ScaleX},
    {"scale.y", AnimatedProperty::ScaleY},       {"active", AnimatedProperty::Active},
};

// A number as authors write it: "2", "1.5".
std::string Num(float v) {
    // %g keeps six significant digits, so 0.1f prints as "0.1" and not with the digits that
    // widening it to double brings out.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

const char* JsonKindName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        // Signed, unsigned and floating-point numbers are separate kinds in the JSON library; all
        // of them are just "a number" to an author.
        default:
            return "a number";
    }
}

// Collects problems under a field path such as "curves[2].keys[0].value".
class Problems {
public:
    // Remembers how long the shared list was at the start, so any() answers only for messages
    // added since. With 2 messages already there, it turns true at the third, even if another
    // Problems on the same list added it. The list must outlive this object.
    explicit Problems(std::vector<std::string>& out) : out_(out), before_(out.size()) {}
    void Add(const std::string& where, const std::string& what) { out_.push_back(where + ": " + what); }
    bool any() const { return out_.size() > before_; }

    // Reports every member of `obj` not in `known`.
    void UnknownMembers(const json& obj, const std::string& where, std::initializer_list<const char*> known) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const bool ok =
                std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
            if (!ok) Add(Join(where, it.key()), "unknown field");
        }
    }
    static std::string Join(const std::string& where, const std::string& member) {
        // Members of the document itself have no parent path, and are reported as "length" and not
        // ".length".
        return where.empty() ? member : where + "." + member;
    }
    static std::string Index(const std::string& where, size_t i) {
        return where + "[" + std::to_string(i) + "]";
    }

private:
    std::vector<std::string>& out_;
    size_t before_;
};

// Reads a number member; reports it when missing (if `required`) or not a number.
bool ReadNumber(const json& obj, const char* member, const std::string& where, bool required, float& out,
                Problems& p) {
    // `out` is written only on success, so after false the caller still has the value it started
    // with.
    auto it = obj.find(member);
    if (it == obj.end()) {
        if (required) p.Add(Problems::Join(where, member), "missing (a number is needed)");
        return false;
    }
    if (!it->is_number()) {
        p.Add(Problems::Join(where, member), std::string("expected a number, found ") + JsonKindName(*it));
        return false;
    }
    out = it->get<float>();
    return true;
}

// Accepts three or four numbers and fills a missing alpha with 1: [1, 0.5, 0] gives 1, 0.5, 0, 1.
// All elements are checked before the first write, so `out` is unchanged on false.
bool ReadColor(const json& j, std::array<float, 4>& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    for (const json& e : j)
        if (!e.is_number()) return false;
    for (size_t i = 0; i < 4; ++i) out[i] = i < j.size() ? j[i].get<float>() : 1.f;
    return true;
}

// Reads one key's value for a curve of `curve.valueKind`.
void ReadKeyValue(const json& v, const std::string& where, const AnimationCurve& curve,
                  const AssetResolver& resolve, AnimationKey& key, Problems& p) {
    // Number, colour, bool and int keys are stored twice: as floats in key.number and as the typed
    // key.value. Asset keys have no numeric form and set only key.value. On a problem the key is
    // left as it was and the message makes FromJson drop the curve.
    switch (curve.valueKind) {
        case CurveValueKind::Float:
            if (!v.is_number())
                return p.Add(where, std::string("expected a number, found ") + JsonKindName(v));
            key.number[0] = v.get<float>();
            key.value = key.number[0];
            return;
        case CurveValueKind::Color:
            if (!ReadColor(v, key.number))
                return p.Add(where, "expected a colour: an array of 3 or 4 numbers from 0 to 1");
            key.value = Color(key.number[0], key.number[1], key.number[2], key.number[3]);
            return;
        case CurveValueKind::Bool:
            if (!v.is_boolean())
                return p.Add(where, std::string("expected true or false, found ") + JsonKindName(v));
            key.number[0] = v.get<bool>() ? 1.f : 0.f;
            key.value = v.get<bool>();
            return;
        case CurveValueKind::Int: {
            // The range is tested in long long before narrowing to int, so 3000000000 is reported
            // and not wrapped. A value written as 1.0 is a float to the JSON library and is
            // refused too.
            if (!v.is_number_integer() || v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX)
                return p.Add(where, std::string("expected an integer, found ") + JsonKindName(v));
            const int i = v.get<int>();
            // A float holds integers exactly only up to 16777216; 16777217 becomes 16777216 here,
            // while key.value keeps the exact int.
            key.number[0] = static_cast<float>(i);
            key.value = i;
            return;
        }
        case CurveValueKind::Asset: {
            const FieldElement& e = curve.field->element;
            if (v.is_null()) {  // clears the field
                // An empty asset pointer, not an unset value: the key is valid and stands for "no
                // asset".
                key.value = Value::AssetPtr();
                return;
            }
            if (!v.is_string())
                return p.Add(where, std::string("expected the path of a ") + AssetKindName(e.assetKind) +
                                        ", found " + JsonKindName(v));
            const std::string assetPath = v.get<std::string>();
            // The resolver writes to a list of its own so that each of its messages can be given
            // this key's field path. An empty resolver, or one that fails without a message, gets
            // the general "cannot load" text.
            std::vector<std::string> sub;
            std::shared_ptr<const Asset> asset = resolve ? resolve(e.assetKind, assetPath, sub) : nullptr;
            if (!asset) {
                if (sub.empty())
                    sub.push_back("cannot load " + std::string(AssetKindName(e.assetKind)) + " \"" +
                                  assetPath + "\"");
                for (const std::string& s : sub) p.Add(where, s);
                return;
            }
            // The asset kind alone may be too wide for a field; when the field brings its own
            // test, the loaded asset must pass that as well.
            if (e.acceptsAsset && !e.acceptsAsset(asset.get()))
                return p.Add(where, "\"" + assetPath + "\" is not a " + AssetKindName(e.assetKind));
            key.value = Value::AssetPtr(std::move(asset));
            return;
        }
    }
}

// Fills the target (property or component field) of a curve; false when it is unusable.
bool ReadCurveTarget(const json& c, const std::string& where, AnimationCurve& curve, Problems& p) {
    // A path of the wrong type is reported without returning, so the target is still checked and
    // its errors show up in the same run.
    auto pathIt = c.find("path");
    if (pathIt != c.end()) {
        if (pathIt->is_string())
            curve.path = pathIt->get<std::string>();
        else
            p.Add(Problems::Join(where, "path"),
                  std::string("expected a string, found ") + JsonKindName(*pathIt));
    }
    auto propIt = c.find("property");
    // One of the two members is enough to choose the component form. A curve with only "field" is
    // then told that its component is missing, not that it has no target.
    const bool hasComponent = c.contains("component") || c.contains("field");
    if (propIt != c.end() && hasComponent) {
        p.Add(where, "give either a property or a component and a field, not both");
        return false;
    }
    if (propIt != c.end()) {
        // A property that is not a string becomes an empty name, matches no table entry and ends
        // in the "unknown property" message.
        const std::string name = propIt->is_string() ? propIt->get<std::string>() : std::string();
        for (const PropertyName& pn : kProperties)
            if (name == pn.name) {
                curve.property = pn.property;
                curve.valueKind =
                    pn.property == AnimatedProperty::Active ? CurveValueKind::Bool : CurveValueKind::Float;
                return true;
            }
        p.Add(Problems::Join(where, "property"),
              "unknown property \"" + name +
                  "\" (expected position.x, position.y, rotation, scale.x, scale.y or active)");
        return false;
    }
    if (!hasComponent) {
        p.Add(where, "needs a property, or a component and a field");
        return false;
    }
    auto typeIt = c.find("component");
    auto fieldIt = c.find("field");
    if (typeIt == c.end() || !typeIt->is_string()) {
        p.Add(Problems::Join(where, "component"), "missing (the component type name is needed)");
        return false;
    }
    if (fieldIt == c.end() || !fieldIt->is_string()) {
        p.Add(Problems::Join(where, "field"), "missing (the field name is needed)");
        return false;
    }
    const std::string typeName = typeIt->get<std::string>();
    const std::string fieldName = fieldIt->get<std::string>();
    // Looks the type up by name while loading, so it must be registered before a clip that
    // animates it is read. The curve keeps pointers to the type and the field, which must stay
    // valid as long as the clip.
    const ComponentType* type = TypeRegistry::Find(typeName);
    if (!type) {
        p.Add(Problems::Join(where, "component"), "unknown component type \"" + typeName + "\"");
        return false;
    }
    const FieldInfo* field = type->FindField(fieldName);
    if (!field) {
        p.Add(Problems::Join(where, "field"), "\"" + typeName + "\" has no field \"" + fieldName + "\"");
        return false;
    }
    curve.property = AnimatedProperty::Field;
    curve.componentType = type;
    curve.field = field;
    // Maps the field's type to the kind of value its keys must hold. A field type that is to
    // become animatable needs a case here and one in ReadKeyValue.
    switch (field->kind) {
        case FieldKind::Float:
            curve.valueKind = CurveValueKind::Float;
            return true;
        case FieldKind::Color:
            curve.valueKind = CurveValueKind::Color;
            return true;
        case FieldKind::Bool:
            curve.valueKind = CurveValueKind::Bool;
            return true;
        case FieldKind::Int:
            curve.valueKind = CurveValueKind::Int;
            return true;
        case FieldKind::Asset:
            curve.valueKind = CurveValueKind::Asset;
            return true;
        default:
            p.Add(Problems::Join(where, "field"),
                  "\"" + typeName + "." + fieldName + "\" is a " + FieldKindName(field->kind) +
                      " field; only float, colour, bool, int and asset fields animate");
            return false;
    }
}

void ReadCurve(const json& c, const std::string& where, float length, const AssetResolver& resolve,
               AnimationCurve& curve, Problems& p) {
    if (!c.is_object()) return p.Add(where, std::string("expected an object, found ") + JsonKindName(c));
    p.UnknownMembers(c, where, {"path", "property", "component", "field", "keys"});
    // Must come before the keys: ReadKeyValue depends on the valueKind set here, and for asset
    // curves on curve.field. Without a usable target the keys are not read at all.
    if (!ReadCurveTarget(c, where, curve, p)) return;
    const std::string keysWhere = Problems::Join(where, "keys");
    auto keysIt = c.find("keys");
    if (keysIt == c.end() || !keysIt->is_array() || keysIt->empty()) {
        p.Add(keysWhere, "needs an array of at least one key");
        return;
    }
    for (size_t i = 0; i < keysIt->size(); ++i) {
        const json& k = (*keysIt)[i];
        const std::string kw = Problems::Index(keysWhere, i);
        if (!k.is_object()) {
            p.Add(kw, std::string("expected an object with time and value, found ") + JsonKindName(k));
            continue;
        }
        p.UnknownMembers(k, kw, {"time", "value"});
        AnimationKey key;
        if (ReadNumber(k, "time", kw, true, key.time, p)) {
            // Both ends count as inside: in a clip of 2 seconds, keys at 0 and at 2 are accepted.
            if (key.time < 0.f || key.time > length)
                p.Add(Problems::Join(kw, "time"),
                      Num(key.time) + " is outside the clip (0 to " + Num(length) + ")");
            else if (!curve.keys.empty() && key.time < curve.keys.back().time)
                p.Add(Problems::Join(kw, "time"), "keys must be in time order");
        }
        auto v = k.find("value");
        if (v == k.end())
            p.Add(Problems::Join(kw, "value"), "missing");
        else
            ReadKeyValue(*v, Problems::Join(kw, "value"), curve, resolve, key, p);
        // Kept even after a problem, so that later keys are still compared with it; FromJson drops
        // the whole curve in that case.
        curve.keys.push_back(std::move(key));
    }
}

void ReadEvent(const json& e, const std::string& where, float length, AnimationEvent& ev, Problems& p) {
    if (!e.is_object()) return p.Add(where, std::string("expected an object, found ") + JsonKindName(e));
    p.UnknownMembers(e, where, {"time", "function", "argument"});
    // The range is tested only when a time was read, so a missing time gives one message and not
    // two.
    if (ReadNumber(e, "time", where, true, ev.time, p) && (ev.time < 0.f || ev.time > length))
        p.Add(Problems::Join(where, "time"),
              Num(ev.time) + " is outside the clip (0 to " + Num(length) + ")");
    auto fn = e.find("function");
    if (fn == e.end() || !fn->is_string() || fn->get<std::string>().empty())
        p.Add(Problems::Join(where, "function"), "missing (the name of the method to call is needed)");
    else
        ev.function = fn->get<std::string>();
    auto arg = e.find("argument");
    if (arg == e.end()) return;
    // Follows from the member being present, so an argument of 0 or "" still counts as one.
    ev.hasArgument = true;
    // The way the number is written picks the type: 2 is passed as an int, 2.0 as a float. An
    // integer outside the int range is not a float kind either, so it falls through to the error.
    if (arg->is_number_integer() && arg->get<long long>() >= INT_MIN && arg->get<long long>() <= INT_MAX)
        ev.argument = arg->get<int>();
    else if (arg->is_number_float())
        ev.argument = arg->get<float>();
    else if (arg->is_string())
        ev.argument = arg->get<std::string>();
    else
        p.Add(Problems::Join(where, "argument"),
              std::string("expected an int, a float or a string, found ") + JsonKindName(*arg));
}

// Property curves differ by `property`; component curves all have AnimatedProperty::Field there
// and are told apart by the field pointer. The object path has to match in both cases.
bool SameTarget(const AnimationCurve& a, const AnimationCurve& b) {
    return a.path == b.path && a.property == b.property && a.field == b.field;
}

// The loader the asset database calls for this kind.
std::shared_ptr<const Asset> LoadClipFile(const std::string& path, const std::string& fullPath,
                                          std::vector<std::string>& problems) {
    // The file is opened by `fullPath`, but the clip is known by `path`, which also supplies its
    // name when the document gives none.
    json doc;
    if (!ReadAnimationJsonFile(fullPath, doc, problems)) return nullptr;
    return AnimationClip::FromJson(doc, path, ResolveThroughCurrentDatabase(), problems);
}

// Initialising this constant registers the loader at program start, with no call needed from
// elsewhere. Its value is not read, hence maybe_unused.
const bool kClipLoaderRegistered [[maybe_unused]] =
    AssetDatabase::RegisterLoader(AssetKind::AnimationClip, &LoadClipFile);

}  // namespace

AnimationClip::AnimationClip(std::string path, std::string name, float length, bool loop,
                             std::vector<AnimationCurve> curves, std::vector<AnimationEvent> events)
    : Asset(std::move(path)),
      name_(std::move(name)),
      length_(length),
      loop_(loop),
      curves_(std::move(curves)),
      events_(std::move(events)) {
    // Events may stand in any order in the file. The stable sort keeps file order for equal times:
    // a at 0.5, b at 0.2, c at 0.5 become b, a, c. Keys are not sorted here; FromJson insists on
    // their order, and code that builds a clip directly must provide it.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::string AnimationClip::NameFromPath(const std::string& path) {
    // Without a slash find_last_of gives npos, and adding 1 wraps it to 0, so the whole path is
    // the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    // The longer ending has to be tried first; with ".json" in front, "anims/door.anim.json" would
    // give "door.anim" and not "door".
    for (const char* ext : {".anim.json", ".json"})
        if (name.ends_with(ext)) return name.substr(0, name.size() - std::char_traits<char>::length(ext));
    return name;
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const json& doc, const std::string& path,
                                                             const AssetResolver& resolve,
                                                             std::vector<std::string>& problems) {
    // The caller's list may already hold messages; those do not make this clip fail, since p.any()
    // looks only at new ones.
    Problems p(problems);
    if (!doc.is_object()) {
        p.Add("document", std::string("expected an object, found ") + JsonKindName(doc));
        return nullptr;
    }
    p.UnknownMembers(doc, "", {"format", "name", "length", "loop", "curves", "events"});
    // A document without "format" is accepted. The integer test comes first because get<int>()
    // throws on a string or another non-number.
    if (auto f = doc.find("format"); f != doc.end() && !(f->is_number_integer() && f->get<int>() == kFormat))
        p.Add("format", "unsupported format (this runtime reads format " + std::to_string(kFormat) + ")");
    std::string name = NameFromPath(path);
    if (auto n = doc.find("name"); n != doc.end()) {
        if (n->is_string() && !n->get<std::string>().empty())
            name = n->get<std::string>();
        else
            p.Add("name", "expected a non-empty string");
    }
    float length = 0.f;
    if (ReadNumber(doc, "length", "", true, length, p) && !(length > 0.f)) {
        p.Add("length", "must be greater than 0 seconds");
        // Resets a negative length, so that the range messages for keys and events read "0 to 0"
        // and not "0 to -2".
        length = 0.f;
    }
    bool loop = false;
    if (auto l = doc.find("loop"); l != doc.end()) {
        if (l->is_boolean())
            loop = l->get<bool>();
        else
            p.Add("loop", std::string("expected true or false, found ") + JsonKindName(*l));
    }

    std::vector<AnimationCurve> curves;
    // Skipped curves make positions in `curves` differ from those in the file. If curves[0] is bad
    // and curves[1] and curves[2] share a target, the clash is found at position 0 but must be
    // reported as curves[1].
    std::vector<size_t> curveIndex;  // each kept curve's index in the file
    if (auto cs = doc.find("curves"); cs != doc.end()) {
        if (!cs->is_array()) {
            p.Add("curves", "expected an array");
        } else {
            for (size_t i = 0; i < cs->size(); ++i) {
                const std::string where = Problems::Index("curves", i);
                AnimationCurve curve;
                // A separate counter on the same list, so that one bad curve is skipped alone.
                // Asking `p` instead would skip every curve after the first error in the document,
                // and their duplicates would go unreported.
                Problems own(problems);
                ReadCurve((*cs)[i], where, length, resolve, curve, own);
                if (own.any()) continue;
                for (size_t j = 0; j < curves.size(); ++j)
                    if (SameTarget(curves[j], curve))
                        p.Add(where,
                              "animates the same property as curves[" + std::to_string(curveIndex[j]) + "]");
                curves.push_back(std::move(curve));
                curveIndex.push_back(i);
            }
        }
    }
    std::vector<AnimationEvent> events;
    if (auto es = doc.find("events"); es != doc.end()) {
        if (!es->is_array()) {
            p.Add("events", "expected an array");
        } else {
            for (size_t i = 0; i < es->size(); ++i) {
                AnimationEvent ev;
                ReadEvent((*es)[i], Problems::Index("events", i), length, ev, p);
                events.push_back(std::move(ev));
            }
        }
    }
    // Curves and events with problems never reach a clip, because one new message from any part
    // ends here. Leaving out "curves" or "events" is no problem and gives a clip with empty lists.
    if (p.any()) return nullptr;
    return std::make_shared<const AnimationClip>(path, std::move(name), length, loop, std::move(curves),
                                                 std::move(events));
}

}  // namespace sv
