// What the tappable scene objects require of a scene, for the content check. The components
// themselves survive such data (they skip what is missing); the check names the file and the
// field so that the author finds it before a child taps a dead object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentJson.h"
#include "engine/assets/ContentRules.h"
#include "engine/physics/Collider.h"

namespace sv {

namespace {

using Rules = ContentRules;
using Found = ContentRules::Found;

// Entries of a list field as the file sets it (0 when it keeps the empty default).
size_t Count(const PreparedComponent& c, std::string_view field) {
    // A field that is set but holds something other than a list counts as 0 too.
    const PreparedValue* v = Rules::FieldValue(c, field);
    return v && v->isList ? v->list.size() : 0;
}

// A list that is too short gives one problem for its component, filed under the list field,
// however many entries are missing.
void ListsAreLongEnough(const PreparedScene& s, ProblemList& out) {
    for (const Found& f : Rules::All(s, "ACScript"))
        if (Count(*f.component, "indicatorLightSprite") < 2)
            Rules::Report(out, f, "the air conditioner needs two indicator sprites (0: on, 1: off)",
                          "indicatorLightSprite");
    for (const Found& f : Rules::All(s, "StateChangerObject")) {
        // The fallback false has to match the initialiser of StateChangerObject::isSpriteBased,
        // because a scene that leaves the flag out runs with that value. Only the list in use is
        // checked: without the flag, an empty arrayOfSpritesToChangeWith passes and an empty
        // arrayOfAnimatioinClips is reported.
        const bool sprites = Rules::Flag(*f.component, "isSpriteBased", false);
        const char* field = sprites ? "arrayOfSpritesToChangeWith" : "arrayOfAnimatioinClips";
        if (Count(*f.component, field) == 0)
            Rules::Report(out, f,
                          sprites ? "a sprite changer needs at least one sprite"
                                  : "an animation changer needs at least one clip",
                          field);
    }
    // A one-shot switch times its sound by the first particle system, so an empty list would give
    // a wait of 0 s and end the sound at once. A switch that shows objects is not checked for an
    // empty arrayOfToTurnOn.
    for (const Found& f : Rules::All(s, "SwitcherObject"))
        if (Rules::Flag(*f.component, "isParticleSystemBased", false) &&
            Count(*f.component, "arrayOfParticleSystems") == 0)
            Rules::Report(out, f, "a particle switch needs at least one particle system",
                          "arrayOfParticleSystems");
    // These types share the field name and the clip order, so one loop serves them all; a list
    // with a single clip is still reported.
    for (const char* type : {"CurtainScript", "CurtainButtonScript", "SingleCurtainButtonScript",
                             "ShutterOpenClose", "SliderDoor"})
        for (const Found& f : Rules::All(s, type))
            if (Count(*f.component, "curtainClip") < 2)
                Rules::Report(out, f, "needs two clips: 0 opens, 1 closes", "curtainClip");
}

// Tests each entry by itself and passes its index on, so that two bad shelves give two problems.
// An empty list gives none.
void ShelvesAreAreas(const PreparedScene& s, ProblemList& out) {
    for (const Found& f : Rules::All(s, "LockerObject")) {
        const std::vector<int> shelves = Rules::Targets(*f.component, "arrayOfAreaUnderConsidration");
        for (size_t i = 0; i < shelves.size(); ++i) {
            const int o = shelves[i];
            // Targets yields indices into s.objects. The range test has to stay first, since the
            // && keeps a negative or too large index from reaching the array.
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

// With five objects, indices 0 to 4 give a pointer, while -1 and 5 give null. The pointer refers
// into s.objects and is good only while that vector is unchanged.
const PreparedObject* At(const PreparedScene& s, int i) {
    return i >= 0 && i < static_cast<int>(s.objects.size()) ? &s.objects[static_cast<size_t>(i)] : nullptr;
}

// The object a single reference field names, or null when it is not set.
const PreparedObject* Target(const PreparedScene& s, const PreparedComponent& c, std::string_view field) {
    // Only the first target counts, and an index outside the scene ends up as null just like an
    // empty field.
    const std::vector<int> t = Rules::Targets(c, field);
    return t.empty() ? nullptr : At(s, t[0]);
}

// Weaker than Target: it asks only whether the reference is set, not whether the index lies within
// the scene or what the object carries.
bool Names(const PreparedComponent& c, std::string_view field) {
    const std::vector<int> t = Rules::Targets(c, field);
    return !t.empty() && t[0] >= 0;
}

// Asks for Collider as a type, where Rules::Find looks for one component type by its name.
bool HasCollider(const PreparedObject& o) {
    for (const PreparedComponent& c : o.components)
        if (Rules::IsA<Collider>(c)) return true;
    return false;
}

// A reference field that must name an object carrying `type` (any object when `type` is
// empty); `what` says what the object is for.
void MustName(const PreparedScene& s, ProblemList& out, const Found& f, std::string_view field,
              std::string_view type, const std::string& what) {
    // Reports at most one problem per call. For barImage the text is either "needs the tank's
    // gauge" or "the object must carry a UiImage (the tank's gauge)".
    const PreparedObject* o = Target(s, *f.component, field);
    if (!o)
        Rules::Report(out, f, "needs " + what, field);
    else if (!type.empty() && !Rules::Find(*o, type))
        Rules::Report(out, f, "the object must carry a " + std::string(type) + " (" + what + ")", field);
}

// The hose and tank of the fire site and the control-room board: without these the child
// presses and nothing sprays, drains or refills.
void FireSitesAreWired(const PreparedScene& s, ProblemList& out) {
    // Both types are checked for the fields that WaterTankSpray::Reflect registers. The names are
    // plain strings here, so a rename there must be repeated in this function.
    for (const char* type : {"SoundsAndPS", "FireSystemBoad"})
        for (const Found& f : Rules::All(s, type)) {
            MustName(s, out, f, "BGd", "SpriteRenderer", "the backdrop a spray starts on");
            MustName(s, out, f, "barImage", "UiImage", "the tank's gauge");
            MustName(s, out, f, "GreenBtn", "UiButton", "the refill button");
            MustName(s, out, f, "RedLight", "Animator", "the empty-tank lamp that blinks");
            MustName(s, out, f, "Van", "Animator", "the fire truck that drives");
            if (!Names(*f.component, "WaterShowerPS"))
                Rules::Report(out, f, "needs the water jet (a ParticleSystem)", "WaterShowerPS");
            const PreparedObject* nozzle = Target(s, *f.component, "selectedItem");
            // Index 2 is the child that WaterTankSpray::SprayCollider uses, so the two must change
            // together. A nozzle with only two children gives null here, and so does a missing
            // nozzle; both end in the same report as a third child without a collider.
            const PreparedObject* spray =
                nozzle && nozzle->children.size() > 2 ? At(s, nozzle->children[2]) : nullptr;
            if (!spray || !HasCollider(*spray))
                Rules::Report(out, f,
                              "needs the hose nozzle, whose third child carries the spray's 2D collider",
                              "selectedItem");
            // An empty list passes, so a site without flames is accepted.
            const std::vector<int> flames = Rules::Targets(*f.component, "bubbles");
            for (size_t i = 0; i < flames.size(); ++i) {
                // An unset entry becomes null, and the || chain below reports it before anything
                // is dereferenced.
                const PreparedObject* flame = At(s, flames[i]);
                if (!flame || !Rules::Find(*flame, "SpriteRenderer") || !HasCollider(*flame))
                    Rules::Report(out, f, "a flame needs a SpriteRenderer and a 2D collider", "bubbles",
                                  static_cast<int>(i));
            }
        }
    for (const Found& f : Rules::All(s, "FireSystemBoad")) {
        MustName(s, out, f, "Alarm", "Animator", "the alarm lights (their animator plays \"VLights\")");
        // The empty type accepts any object, so only a missing one is reported.
        MustName(s, out, f, "VanBtn", "", "the dispatch button");
    }
    for (const Found& f : Rules::All(s, "SoundsAndPSOnly"))
        if (!Names(*f.component, "WaterShowerPS"))
            Rules::Report(out, f, "needs the water jet (a ParticleSystem)", "WaterShowerPS");
}

// The initialiser registers the three checks during static initialisation; nothing reads the
// constant afterwards, hence maybe_unused. The && means that an Add returning false keeps the
// checks after it from being registered.
const bool kRegistered [[maybe_unused]] = ContentRules::Add(ListsAreLongEnough) &&
                                          ContentRules::Add(ShelvesAreAreas) &&
                                          ContentRules::Add(FireSitesAreWired);

}  // namespace

}  // namespace sv
