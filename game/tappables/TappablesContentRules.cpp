// What the tappable scene objects require of a scene, for the content check. The components
// themselves survive such data (they skip what is missing); the check names the file and the
// field so that the author finds it before a child taps a dead object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentJson.h"
#include "engine/assets/ContentRules.h"

namespace sv {

namespace {

using Rules = ContentRules;

struct Found {
    const PreparedObject* object;
    const PreparedComponent* component;
    size_t index;
};

std::vector<Found> All(const PreparedScene& s, std::string_view typeName) {
    std::vector<Found> out;
    for (const PreparedObject& o : s.objects)
        for (size_t i = 0; i < o.components.size(); ++i)
            if (o.components[i].type->name() == typeName) out.push_back({&o, &o.components[i], i});
    return out;
}

void Report(ProblemList& out, const Found& f, std::string_view field, std::string_view problem) {
    const std::string where =
        ContentJson::Join(ContentJson::Join(Rules::ComponentWhere(*f.object, f.index), "fields"), field);
    out.Add(f.object->file, where, problem);
}

// Entries of a list field as the file sets it (0 when it keeps the empty default).
size_t Count(const PreparedComponent& c, std::string_view field) {
    const PreparedValue* v = Rules::FieldValue(c, field);
    return v && v->isList ? v->list.size() : 0;
}

bool Flag(const PreparedComponent& c, std::string_view field, bool byDefault) {
    const PreparedValue* v = Rules::FieldValue(c, field);
    if (!v) return byDefault;
    const bool* b = v->value.tryAs<bool>();
    return b ? *b : byDefault;
}

// The objects an object-reference list names (-1 for a null entry).
std::vector<int> Targets(const PreparedComponent& c, std::string_view field) {
    std::vector<int> out;
    if (const PreparedValue* v = Rules::FieldValue(c, field); v && v->isList)
        for (const PreparedValue& e : v->list) out.push_back(e.object);
    return out;
}

void ListsAreLongEnough(const PreparedScene& s, ProblemList& out) {
    for (const Found& f : All(s, "ACScript"))
        if (Count(*f.component, "indicatorLightSprite") < 2)
            Report(out, f, "indicatorLightSprite",
                   "the air conditioner needs two indicator sprites (0: on, 1: off)");
    for (const Found& f : All(s, "StateChangerObject")) {
        const bool sprites = Flag(*f.component, "isSpriteBased", false);
        const char* field = sprites ? "arrayOfSpritesToChangeWith" : "arrayOfAnimatioinClips";
        if (Count(*f.component, field) == 0)
            Report(out, f, field,
                   sprites ? "a sprite changer needs at least one sprite"
                           : "an animation changer needs at least one clip");
    }
    for (const Found& f : All(s, "SwitcherObject"))
        if (Flag(*f.component, "isParticleSystemBased", false) &&
            Count(*f.component, "arrayOfParticleSystems") == 0)
            Report(out, f, "arrayOfParticleSystems", "a particle switch needs at least one particle system");
    for (const char* type : {"CurtainScript", "CurtainButtonScript", "SingleCurtainButtonScript",
                             "ShutterOpenClose", "SliderDoor"})
        for (const Found& f : All(s, type))
            if (Count(*f.component, "curtainClip") < 2)
                Report(out, f, "curtainClip", "needs two clips: 0 opens, 1 closes");
}

void ShelvesAreAreas(const PreparedScene& s, ProblemList& out) {
    for (const Found& f : All(s, "LockerObject")) {
        const std::vector<int> shelves = Targets(*f.component, "arrayOfAreaUnderConsidration");
        for (size_t i = 0; i < shelves.size(); ++i) {
            const int o = shelves[i];
            const bool ok = o >= 0 && o < static_cast<int>(s.objects.size()) &&
                            Rules::Find(s.objects[static_cast<size_t>(o)], "PlacingObjectData");
            if (!ok)
                Report(
                    out, f, ContentJson::Index("arrayOfAreaUnderConsidration", i),
                    "a shelf must be the collider of a placement area (an object with a PlacingObjectData)");
        }
    }
}

const bool kRegistered [[maybe_unused]] =
    ContentRules::Add(ListsAreLongEnough) && ContentRules::Add(ShelvesAreAreas);

}  // namespace

}  // namespace sv
