// What the characters' components expect of the scene data beyond their fields' types, for the
// content check: hands that can be found, a bar with room for everyone, a line template that
// can be a hose line, a face for a brush to touch.
#include <string>
#include <vector>

#include "engine/assets/ContentJson.h"
#include "engine/assets/ContentRules.h"
#include "engine/physics/Collider.h"
#include "game/core/SceneNames.h"

namespace sv {

namespace {

using Rules = ContentRules;
using Found = ContentRules::Found;

const PreparedObject* At(const PreparedScene& s, int i) {
    return i >= 0 && i < static_cast<int>(s.objects.size()) ? &s.objects[static_cast<size_t>(i)] : nullptr;
}

int IndexOf(const PreparedScene& s, const PreparedObject& o) {
    return static_cast<int>(&o - s.objects.data());
}

// The first active descendant of object `root` (itself included) named `name`, or null.
const PreparedObject* FindActive(const PreparedScene& s, int root, std::string_view name) {
    const PreparedObject* o = At(s, root);
    if (!o || !o->active) return nullptr;
    if (o->name == name) return o;
    for (int c : o->children)
        if (const PreparedObject* f = FindActive(s, c, name)) return f;
    return nullptr;
}

bool HasCollider(const PreparedObject& o) {
    for (const PreparedComponent& c : o.components)
        if (Rules::IsA<Collider>(c)) return true;
    return false;
}

void CharactersFit(const PreparedScene& s, ProblemList& out) {
    int characters = 0;
    for (const Found& f : Rules::All(s, "CharacterManager")) {
        ++characters;
        if (f.object->tag != SceneNames::Tag::kCharacter)
            Rules::Report(
                out, f,
                "a character's object must be tagged \"Character\" (the drag controller knows it by it)");
        if (Rules::Flag(*f.component, "AutoGetParts", false)) {
            for (std::string_view arm : {SceneNames::Object::kLeftArm, SceneNames::Object::kRightArm}) {
                const PreparedObject* found = FindActive(s, IndexOf(s, *f.object), arm);
                if (!found || found->children.empty())
                    Rules::Report(out, f,
                                  "both hands must be found: no active \"" + std::string(arm) +
                                      "\" with a hand (its first child) in the character",
                                  "AutoGetParts");
            }
        } else {
            const std::vector<int> hands = Rules::Targets(*f.component, "arrayOfHands");
            if (hands.size() < 2 || hands[0] < 0 || hands[1] < 0)
                Rules::Report(out, f,
                              "both hands must be given: entries 0 (left) and 1 (right) must name objects",
                              "arrayOfHands");
        }
    }

    for (const Found& f : Rules::All(s, "AttacherObjects")) {
        const std::vector<int> t = Rules::Targets(*f.component, "threadTemplate");
        const PreparedObject* line = t.empty() ? nullptr : At(s, t[0]);
        if (!line)
            Rules::Report(out, f, "a tethered item needs its line template", "threadTemplate");
        else if (line->tag != SceneNames::Tag::kThread || !Rules::Find(*line, "ThreadRenderer"))
            Rules::Report(out, f, "the line template must be tagged \"Thread\" and carry a ThreadRenderer",
                          "threadTemplate");
    }
    for (const Found& f : Rules::All(s, "ThreadRenderer"))
        if (Rules::Targets(*f.component, "arrayOfThreadPoints").empty())
            Rules::Report(out, f, "a line needs at least one point (the first is the anchor end)",
                          "arrayOfThreadPoints");

    // What only a whole scene can give is not asked of a prefab checked on its own.
    if (s.prefab) return;
    for (const Found& f : Rules::All(s, "CharacterBarController")) {
        int points = 0;
        if (Rules::Flag(*f.component, "isAutoGetStandingPoints", false))
            points = static_cast<int>(f.object->children.size());
        else
            for (int p : Rules::Targets(*f.component, "arrayOfStandingPoints")) points += p >= 0;
        if (points <= characters)
            Rules::Report(out, f,
                          "the bar has " + std::to_string(points) + " standing points for " +
                              std::to_string(characters) +
                              " characters; it needs at least one more than there are characters",
                          Rules::Flag(*f.component, "isAutoGetStandingPoints", false)
                              ? "isAutoGetStandingPoints"
                              : "arrayOfStandingPoints");
    }
    bool face = false;
    for (const PreparedObject& o : s.objects)
        face = face || (o.tag == SceneNames::Tag::kChrface && HasCollider(o));
    if (!face)
        for (const Found& f : Rules::All(s, "BrushCollision"))
            Rules::Report(
                out, f,
                "a brush needs a face to touch: no object tagged \"Chrface\" with a 2D collider in the "
                "scene");
}

const bool kRegistered [[maybe_unused]] = ContentRules::Add(CharactersFit);

}  // namespace

}  // namespace sv
