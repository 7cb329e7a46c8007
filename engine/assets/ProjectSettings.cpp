/*
 * Reads the project settings from JSON and answers lookups of scenes, layers and tags by linear
 * search. LoadFile reads the text and hands it to Parse, which fills a separate object and
 * replaces this one only when no problem was found. The settings in force come from current(): an
 * override set with SetCurrent wins, otherwise project.json is loaded once, on first use. The
 * override is a plain global pointer without locking or ownership.
 */
#include "engine/assets/ProjectSettings.h"

#include <algorithm>
#include <set>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/FileReader.h"
#include "engine/assets/ProblemList.h"
#include "engine/core/Log.h"

namespace sv {

using Json = ContentJson::Json;

// These names are what a default-built object has, and so what current() falls back on when the
// project file cannot be used.
ProjectSettings::ProjectSettings()
    : sortingLayers_{"Default"}, physicsLayers_{"Default"}, tags_{"Untagged"} {}

namespace {

// A list of unique, non-empty names.
bool ReadNames(const Json& j, const std::string& label, const std::string& where, ProblemList& problems,
               std::vector<std::string>& out, bool allowEmpty) {
    if (!j.is_array()) return problems.Add(label, where, ContentJson::Expected("list of names", j)), false;
    std::set<std::string, std::less<>> seen;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = ContentJson::Index(where, i);
        if (!j[i].is_string()) {
            problems.Add(label, at, ContentJson::Expected("string", j[i]));
            ok = false;
            continue;
        }
        const std::string name = j[i].get<std::string>();
        // An allowed empty name is kept as a placeholder, because a name's position is its index:
        // in ["Default", "", "Water"] Water is 2. Several empty names are not duplicates of each
        // other.
        if (name.empty() && !allowEmpty) {
            problems.Add(label, at, "empty name");
            ok = false;
        } else if (!name.empty() && !seen.insert(name).second) {
            problems.Add(label, at, "duplicate name \"" + name + "\"");
            ok = false;
        }
        out.push_back(name);
    }
    return ok;
}

}  // namespace

bool ProjectSettings::Parse(std::string_view text, const std::string& label, std::vector<std::string>& out) {
    ProblemList problems;
    Json j;
    std::string syntax;
    // Stays false unless the text is an object of the right format with all four required lists.
    // The section below indexes those keys directly, so it must not run without them.
    bool readable = false;
    if (!ContentJson::Parse(text, j, syntax)) {
        problems.Add(label, "", syntax);
    } else if (!j.is_object()) {
        problems.Add(label, "", ContentJson::Expected("object", j));
    } else if (!j.contains("format") || !j["format"].is_number_integer() ||
               j["format"].get<int>() != kFormat) {
        problems.Add(label, "format", "expected format " + std::to_string(kFormat));
    } else {
        readable = true;
        ContentJson::CheckKeys(
            j, {"format", "scenes", "sortingLayers", "physicsLayers", "tags", "edgeGlide", "minimumHitArea"},
            label, "", problems);
        for (const char* key : {"scenes", "sortingLayers", "physicsLayers", "tags"})
            if (!j.contains(key)) problems.Add(label, key, "missing"), readable = false;
    }
    // Built apart from *this so that a failed parse leaves the present settings as they were. The
    // constructor's names are cleared, or they would come before the file's own; the two optional
    // settings keep their defaults.
    ProjectSettings next;
    next.scenes_.clear();
    next.sortingLayers_.clear();
    next.physicsLayers_.clear();
    next.tags_.clear();
    if (readable) {
        const Json& scenes = j["scenes"];
        if (!scenes.is_array()) problems.Add(label, "scenes", ContentJson::Expected("list", scenes));
        std::set<std::string, std::less<>> names;
        std::set<int> numbers;
        // The is_array test is repeated because a wrong type has only been reported so far, and an
        // object, for instance, also has a size.
        for (size_t i = 0; scenes.is_array() && i < scenes.size(); ++i) {
            const std::string at = ContentJson::Index("scenes", i);
            const Json& s = scenes[i];
            if (!s.is_object()) {
                problems.Add(label, at, ContentJson::Expected("object", s));
                continue;
            }
            ContentJson::CheckKeys(s, {"name", "file", "number"}, label, at, problems);
            SceneEntry e;
            // A bad name or file leaves the entry's string empty and reading goes on, so one pass
            // can report several faults of the same scene.
            if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
                problems.Add(label, ContentJson::Join(at, "name"), "expected the scene's name");
            else
                e.name = s["name"].get<std::string>();
            if (!s.contains("file") || !s["file"].is_string() || s["file"].get<std::string>().empty())
                problems.Add(label, ContentJson::Join(at, "file"), "expected the scene file's path");
            else
                e.file = s["file"].get<std::string>();
            if (s.contains("number")) {
                // Checked as long long against 0 to 1000000 first, so the later conversion to int
                // cannot overflow.
                if (!s["number"].is_number_integer() || s["number"].get<long long>() < 0 ||
                    s["number"].get<long long>() > 1000000)
                    problems.Add(label, ContentJson::Join(at, "number"), "expected a number of 0 or more");
                else
                    e.number = s["number"].get<int>();
            }
            // Empty names are left out of the duplicate check, since they have already been
            // reported as missing.
            if (!e.name.empty() && !names.insert(e.name).second)
                problems.Add(label, ContentJson::Join(at, "name"), "duplicate scene name \"" + e.name + "\"");
            if (e.number >= 0 && !numbers.insert(e.number).second)
                problems.Add(label, ContentJson::Join(at, "number"),
                             "duplicate scene number " + std::to_string(e.number));
            next.scenes_.push_back(std::move(e));
        }
        ReadNames(j["sortingLayers"], label, "sortingLayers", problems, next.sortingLayers_, false);
        ReadNames(j["physicsLayers"], label, "physicsLayers", problems, next.physicsLayers_, true);
        if (next.physicsLayers_.size() > kMaxPhysicsLayers)
            problems.Add(label, "physicsLayers", "at most 32 layers");
        // The empty test comes first so that entry 0 is not read from an empty list.
        if (next.physicsLayers_.empty() || next.physicsLayers_[0] != "Default")
            problems.Add(label, "physicsLayers[0]", "layer 0 must be \"Default\"");
        ReadNames(j["tags"], label, "tags", problems, next.tags_, false);
        if (j.contains("edgeGlide")) {
            if (!j["edgeGlide"].is_boolean())
                problems.Add(label, "edgeGlide", ContentJson::Expected("true or false", j["edgeGlide"]));
            else
                next.edgeGlide_ = j["edgeGlide"].get<bool>();
        }
        if (j.contains("minimumHitArea")) {
            float side = 0.f;
            if (!ContentJson::Number(j["minimumHitArea"], side) || side < 0.f)
                problems.Add(label, "minimumHitArea",
                             ContentJson::Expected("a number of 0 or more", j["minimumHitArea"]));
            else
                next.minimumHitArea_ = side;
        }
        // PreparedObject starts out with this tag, so a project has to list it.
        if (!next.HasTag("Untagged")) problems.Add(label, "tags", "must include \"Untagged\"");
        if (next.sortingLayers_.empty()) problems.Add(label, "sortingLayers", "must name at least one layer");
    }
    // Success depends on the problem list alone, which is why the results of ReadNames are not
    // looked at. The lines are added after whatever the caller's list already holds.
    if (!problems.empty()) {
        auto lines = problems.Take();
        out.insert(out.end(), lines.begin(), lines.end());
        return false;
    }
    *this = std::move(next);
    return true;
}

bool ProjectSettings::LoadFile(const std::string& fullPath, const std::string& label,
                               std::vector<std::string>& problems) {
    std::string text, problem;
    // Messages carry the label rather than the full path, both here and in Parse.
    if (!FileReader::ReadAll(fullPath, text, problem, ContentJson::kMaxBytes)) {
        problems.push_back(label + ": " + problem);
        return false;
    }
    return Parse(text, label, problems);
}

const SceneEntry* ProjectSettings::FindScene(std::string_view name) const {
    for (const SceneEntry& e : scenes_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneEntry* ProjectSettings::FindScene(int number) const {
    // A negative number finds nothing, even if an entry's own number is negative.
    if (number < 0) return nullptr;
    for (const SceneEntry& e : scenes_)
        if (e.number == number) return &e;
    return nullptr;
}

int ProjectSettings::SortingLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < sortingLayers_.size(); ++i)
        if (sortingLayers_[i] == name) return static_cast<int>(i);
    return -1;
}

int ProjectSettings::PhysicsLayerIndex(std::string_view name) const {
    // Physics layers may have empty names, so without this an empty name would find the first
    // unnamed layer.
    if (name.empty()) return -1;
    for (size_t i = 0; i < physicsLayers_.size(); ++i)
        if (physicsLayers_[i] == name) return static_cast<int>(i);
    return -1;
}

std::string_view ProjectSettings::PhysicsLayerName(int index) const {
    // An index out of range gives an empty view, the same as a layer without a name. Otherwise the
    // view points into these settings and lasts only as long as their list is unchanged.
    if (index < 0 || index >= static_cast<int>(physicsLayers_.size())) return {};
    return physicsLayers_[static_cast<size_t>(index)];
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

namespace {
// Not owned: whoever sets it must keep the object alive until it is replaced or set back to null.
const ProjectSettings* g_current = nullptr;
}

const ProjectSettings& ProjectSettings::current() {
    if (g_current) return *g_current;
    // Runs once, on the first call without an override, so later edits to the file are not picked
    // up. If loading fails the problems are logged and s still has its defaults, since Parse did
    // not touch it.
    static const ProjectSettings fromFile = [] {
        ProjectSettings s;
        std::vector<std::string> problems;
        if (!s.LoadFile(AssetDatabase::DefaultRoot() + "/project.json", "project.json", problems))
            for (const std::string& p : problems) Log::Write(p);
        return s;
    }();
    return fromFile;
}

const ProjectSettings* ProjectSettings::currentOverride() {
    // Null when no override is set, so a caller can save the present override and put it back
    // later.
    return g_current;
}

void ProjectSettings::SetCurrent(const ProjectSettings* settings) {
    g_current = settings;
}

}  // namespace sv
