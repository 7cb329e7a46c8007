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
using Found = ContentRules::Found;

// Entries of a list field as the file sets it (0 when it keeps the empty default).
size_t Count(const PreparedComponent& c, std::string_view field) {
    const PreparedValue* v = Rules::FieldValue(c, field);
    return v && v->isList ? v->list.size() : 0;
}

void ListsAreLongEnough(const PreparedScene& s, ProblemList& out) {
    for (const Found& f : Rules::All(s, "ACScript"))
        if (Count(*f.component, "indicatorLightSprite") < 2)
            Rules::Report(out, f, "the air conditioner needs two indicator sprites (0: on, 1: off)",
                          "indicatorLightSprite");
    for (const Found& f : Rules::All(s, "StateChangerObject")) {
        const bool sprites = Rules::Flag(*f.component, "isSpriteBased", false);
        const char* field = sprites ? "arrayOfSpritesToChangeWith" : "arrayOfAnimatioinClips";
        if (Count(*f.component, field) == 0)
            Rules::Report(out, f,
                          sprites ? "a sprite changer needs at least one sprite"
                                  : "an animation changer needs at least one clip",
                          field);
    }
    for (const Found& f : Rules::All(s, "SwitcherObject"))
        if (Rules::Flag(*f.component, "isParticleSystemBased", false) &&
            Count(*f.component, "arrayOfParticleSystems") == 0)
            Rules::Report(out, f, "a particle switch needs at least one particle system",
                          "arrayOfParticleSystems");
    for (const char* type : {"CurtainScript", "CurtainButtonScript", "SingleCurtainButtonScript",
                             "ShutterOpenClose", "SliderDoor"})
        for (const Found& f : Rules::All(s, type))
            if (Count(*f.component, "curtainClip") < 2)
                Rules::Report(out, f, "needs two clips: 0 opens, 1 closes", "curtainClip");
}

void ShelvesAreAreas(const PreparedScene& s, ProblemList& out) {
    for (const Found& f : Rules::All(s, "LockerObject")) {
        const std::vector<int> shelves = Rules::Targets(*f.component, "arrayOfAreaUnderConsidration");
        for (size_t i = 0; i < shelves.size(); ++i) {
            const int o = shelves[i];
            const bool ok = o >= 0 && o < static_cast<int>(s.objects.size()) &&
                            Rules::Find(s.objects[static_cast<size_t>(o)], "PlacingObjectData");
            if (!ok)
                Rules::Report(
                    out, f,
                    "a shelf must be the collider of a placement area (an object with a PlacingObjectData)",
                    "arrayOfAreaUnderConsidration", static_cast<int>(i));
        }
    }
}

const bool kRegistered [[maybe_unused]] =
    ContentRules::Add(ListsAreLongEnough) && ContentRules::Add(ShelvesAreAreas);

}  // namespace

}  // namespace sv
