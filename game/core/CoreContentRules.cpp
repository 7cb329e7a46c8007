// What the world-interaction components' reference fields must name, for the content check.
#include <string>
#include <vector>

#include "engine/assets/ContentJson.h"
#include "engine/assets/ContentRules.h"
#include "engine/physics/Collider.h"
#include "game/core/EnableDisableItems.h"
#include "game/core/Interactable.h"

namespace sv {

namespace {

using Rules = ContentRules;
using Found = ContentRules::Found;

// Asks for a C++ type, where Rules::Find asks for a type name; the lockout lists of colliders and
// Interactables are checked this way.
template <class T>
bool Has(const PreparedObject& o) {
    for (const PreparedComponent& c : o.components)
        if (Rules::IsA<T>(c)) return true;
    return false;
}

// What a type needs of its object and scene (a collider, the main camera, one per scene...)
// is declared at its registration; these rules check what its reference fields name.

void ReferencesFit(const PreparedScene& s, ProblemList& out) {
    // Turns a reference's index into its object, or null when the index is out of range: with 10
    // objects, 0 to 9 are found while -1 and 10 give null. The rules below can therefore treat an
    // unset and a stale reference alike.
    auto objectAt = [&](int i) -> const PreparedObject* {
        return i >= 0 && i < static_cast<int>(s.objects.size()) ? &s.objects[static_cast<size_t>(i)]
                                                                : nullptr;
    };
    for (const Found& f : Rules::All(s, "MainScript")) {
        const std::vector<int> bg = Rules::Targets(*f.component, "bgTransform");
        // An empty field counts as a missing background, and only the first target is looked at.
        const PreparedObject* o = bg.empty() ? nullptr : objectAt(bg[0]);
        if (!o || !Rules::Find(*o, "SpriteRenderer"))
            Rules::Report(out, f,
                          "the background must be an object with a SpriteRenderer (it is the play area)",
                          "bgTransform");
    }
    for (const Found& f : Rules::All(s, "SoundManager"))
        for (const char* source : {"effectSource", "buttonSource", "loopSource"}) {
            const std::vector<int> t = Rules::Targets(*f.component, source);
            // Only the presence of the reference is checked here, not what the named object
            // carries.
            if (t.empty() || t[0] < 0)
                Rules::Report(out, f, "the sound service needs this audio source", source);
        }
    for (const Found& f : Rules::AllOf<Interactable>(s)) {
        std::vector<int> components;
        const std::vector<int> areas = Rules::Targets(*f.component, "arrayOfAreasToCollideWith", &components);
        for (size_t i = 0; i < areas.size(); ++i) {
            const PreparedObject* o = objectAt(areas[i]);
            // The missing object is ruled out first, because Find needs a real one. The entry's
            // index goes into the report, so a fault in the second area is shown as entry 1.
            if (!o)
                Rules::Report(out, f, "an area entry must name a collider", "arrayOfAreasToCollideWith",
                              static_cast<int>(i));
            else if (!Rules::Find(*o, "PlacingObjectData"))
                Rules::Report(out, f, "the collider's object has no PlacingObjectData",
                              "arrayOfAreasToCollideWith", static_cast<int>(i));
        }
    }
    for (const Found& f : Rules::All(s, "PlacingObjectData")) {
        const std::vector<int> points = Rules::Targets(*f.component, "arrayOfPoints");
        // An empty list passes; only entries that name nothing are reported.
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i] < 0)
                Rules::Report(out, f, "a placement point must name an object", "arrayOfPoints",
                              static_cast<int>(i));
    }
    // Each lockout list switches one thing on its entries.
    enum class Needs { Collider, Item, Named };
    // `needs` is the wording of the report, and for Needs::Named it is also the type name looked
    // up, so changing that text changes the check itself.
    struct List {
        const char* field;
        const char* needs;
        Needs how;
    };
    // Each row names what EnableDisableItems fetches from the entries of that list. At run time
    // DisableInteractiveItems silently skips an entry without it, so a wrong entry shows up only
    // here. The uiImages list has no row because its objects are just switched active or inactive,
    // which needs no component.
    const List lists[] = {{"tapObject", "2D collider", Needs::Collider},
                          {"dragObject", "Interactable", Needs::Item},
                          {"characterObject", "Interactable", Needs::Item},
                          {"buttons", "UiButton", Needs::Named},
                          {"lockers", EnableDisableItems::kLockerKind, Needs::Named}};
    for (const Found& f : Rules::All(s, "EnableDisableItems"))
        for (const List& l : lists) {
            const std::vector<int> entries = Rules::Targets(*f.component, l.field);
            for (size_t i = 0; i < entries.size(); ++i) {
                const PreparedObject* o = objectAt(entries[i]);
                // A null object fails before either lookup is tried, so an entry that names
                // nothing gets the same report as one whose object lacks the component.
                const bool fits = o && (l.how == Needs::Collider ? Has<Collider>(*o)
                                        : l.how == Needs::Item   ? Has<Interactable>(*o)
                                                                 : Rules::Find(*o, l.needs) != nullptr);
                if (!fits)
                    Rules::Report(out, f, std::string("the entry's object has no ") + l.needs, l.field,
                                  static_cast<int>(i));
            }
        }
}

// Initialising this constant is what adds the rule, so no other code has to call it; the value
// itself is never read.
const bool kRegistered [[maybe_unused]] = ContentRules::Add(ReferencesFit);

}  // namespace

}  // namespace sv
