// What the characters' components expect of the scene data beyond their fields' types, for the
// content check: hands that can be found, a bar with room for everyone, a line template that
// can be a hose line, a face for a brush to touch; garments with a rack of their kind, racks
// with a first rack, a closet behind its tappable part, glasses with a liquid that can rise,
// a teapot with its tea, instruments laid out as their hands play them.
#include <string>
#include <vector>

#include "engine/assets/ContentJson.h"
#include "engine/assets/ContentRules.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/MusicAndAnimationHandler.h"
#include "game/core/Interactable.h"
#include "game/core/SceneNames.h"

namespace sv {

namespace {

using Rules = ContentRules;
using Found = ContentRules::Found;

// Turns an index from the scene data into an object, or null when it names none. With 3 objects,
// index 2 is the last one, and 3 or -1 gives null, so callers may pass an unchecked index but must
// test the result.
const PreparedObject* At(const PreparedScene& s, int i) {
    return i >= 0 && i < static_cast<int>(s.objects.size()) ? &s.objects[static_cast<size_t>(i)] : nullptr;
}

// Works by address: the distance from the start of `s.objects`. `o` must therefore be an element
// of that very vector; a copy of an object would give a meaningless number.
int IndexOf(const PreparedScene& s, const PreparedObject& o) {
    return static_cast<int>(&o - s.objects.data());
}

// The first active descendant of object `root` (itself included) named `name`, or null.
const PreparedObject* FindActive(const PreparedScene& s, int root, std::string_view name) {
    const PreparedObject* o = At(s, root);
    // An inactive object ends the search for its whole subtree, so a match beneath a hidden parent
    // does not count.
    if (!o || !o->active) return nullptr;
    if (o->name == name) return o;
    // Depth first, in child order: a match deep under the first child is returned before one that
    // is itself the second child.
    for (int c : o->children)
        if (const PreparedObject* f = FindActive(s, c, name)) return f;
    return nullptr;
}

// Asks by C++ type, not by a component name as Rules::Find does. Only the object's own components
// count, not those of its children.
bool HasCollider(const PreparedObject& o) {
    for (const PreparedComponent& c : o.components)
        if (Rules::IsA<Collider>(c)) return true;
    return false;
}

// The order matters twice: the first loop counts the characters that the bar's check compares
// with, and the checks above the prefab return also run on a prefab checked on its own.
void CharactersFit(const PreparedScene& s, ProblemList& out) {
    int characters = 0;
    for (const Found& f : Rules::All(s, "CharacterManager")) {
        ++characters;
        if (f.object->tag != SceneNames::Tag::kCharacter)
            Rules::Report(
                out, f,
                "a character's object must be tagged \"Character\" (the drag controller knows it by it)");
        // A scene that leaves the field out is read as false, as CharacterManager itself starts
        // it; its hands are then expected in arrayOfHands.
        if (Rules::Flag(*f.component, "AutoGetParts", false)) {
            // Each arm is searched and reported separately, so a character lacking both gives two
            // problems.
            for (std::string_view arm : {SceneNames::Object::kLeftArm, SceneNames::Object::kRightArm}) {
                const PreparedObject* found = FindActive(s, IndexOf(s, *f.object), arm);
                // Finding the arm is not enough, because the hand is its first child: an arm
                // without children counts as missing.
                if (!found || found->children.empty())
                    Rules::Report(out, f,
                                  "both hands must be found: no active \"" + std::string(arm) +
                                      "\" with a hand (its first child) in the character",
                                  "AutoGetParts");
            }
        } else {
            // The size is tested before the entries are read. {5, 7} passes, {5} and {5, -1} are
            // reported, and entries after the second are not looked at.
            const std::vector<int> hands = Rules::Targets(*f.component, "arrayOfHands");
            if (hands.size() < 2 || hands[0] < 0 || hands[1] < 0)
                Rules::Report(out, f,
                              "both hands must be given: entries 0 (left) and 1 (right) must name objects",
                              "arrayOfHands");
        }
    }

    for (const Found& f : Rules::All(s, "AttacherObjects")) {
        // Targets gives a list even for a single reference. An empty list and an index naming no
        // object both end as a null `line`, so one report covers them.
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
    // Every bar is measured against all the characters in the scene, not a share of them. Points
    // are counted either as the bar's children or as the entries that name an object, so a list
    // {4, -1, 9} counts as 2.
    for (const Found& f : Rules::All(s, "CharacterBarController")) {
        int points = 0;
        if (Rules::Flag(*f.component, "isAutoGetStandingPoints", false))
            points = static_cast<int>(f.object->children.size());
        else
            for (int p : Rules::Targets(*f.component, "arrayOfStandingPoints")) points += p >= 0;
        // The comparison leaves one point spare: 5 points for 5 characters are reported, 6 pass.
        // Even with no characters a bar needs one point.
        if (points <= characters)
            Rules::Report(out, f,
                          "the bar has " + std::to_string(points) + " standing points for " +
                              std::to_string(characters) +
                              " characters; it needs at least one more than there are characters",
                          Rules::Flag(*f.component, "isAutoGetStandingPoints", false)
                              ? "isAutoGetStandingPoints"
                              : "arrayOfStandingPoints");
    }
    // One face is enough for the whole scene, but the tag and the collider must be on the same
    // object; a collider on a child of the tagged object does not count.
    bool face = false;
    for (const PreparedObject& o : s.objects)
        face = face || (o.tag == SceneNames::Tag::kChrface && HasCollider(o));
    // The problem is reported on each brush, so a scene with neither face nor brush passes.
    if (!face)
        for (const Found& f : Rules::All(s, "BrushCollision"))
            Rules::Report(
                out, f,
                "a brush needs a face to touch: no object tagged \"Chrface\" with a 2D collider in the "
                "scene");
}

// For fields that hold one reference: only the first entry is read, and an empty list or an entry
// naming no object gives null.
const PreparedObject* Target(const PreparedScene& s, const PreparedComponent& c, std::string_view field) {
    const std::vector<int> t = Rules::Targets(c, field);
    return t.empty() ? nullptr : At(s, t[0]);
}

// The result points into the scene's own data, so it lasts only as long as `o` keeps its
// components unchanged.
template <class T>
const PreparedComponent* FindA(const PreparedObject& o) {
    for (const PreparedComponent& c : o.components)
        if (Rules::IsA<T>(c)) return &c;
    return nullptr;
}

// There is no early return for prefabs here: these rules also apply to a prefab checked on its
// own, and references are looked up among that prefab's objects.
void HandheldFit(const PreparedScene& s, ProblemList& out) {
    for (const Found& f : Rules::All(s, "ClothAttacherObjects")) {
        // The same two tags are spelled out in ClothAttacherObjects.cpp, where they choose the
        // rack and the wearer; a change must be made in both places.
        const bool male = f.object->tag == "maleDress", female = f.object->tag == "femaleDress";
        if (!male && !female)
            Rules::Report(out, f, "a garment must be tagged \"maleDress\" or \"femaleDress\" (its kind)");
        // The order of the tests matters: the value must exist before its type is asked, and be a
        // string before it is read as one.
        const PreparedValue* tag = Rules::FieldValue(*f.component, "targetObjectTag");
        if (!tag || !tag->value.is<std::string>() || tag->value.as<std::string>().empty())
            Rules::Report(out, f, "a garment needs the tag of the characters' collider it dresses",
                          "targetObjectTag");
        const PreparedObject* rack = Target(s, *f.component, "clothChangeObject");
        // Mirrors ClothAttacherObjects::Rack(), which looks for the component matching the
        // garment's tag. A garment with neither tag has already been reported and is then held to
        // the male rack, so it can give a second problem.
        const char* kind = female ? "FemaleClothesChangingScript" : "MaleClothesChangingScript";
        if (!rack || !Rules::Find(*rack, kind))
            Rules::Report(out, f, std::string("the garment's rack must carry a ") + kind,
                          "clothChangeObject");
    }
    for (std::string_view kind : {"MaleClothesChangingScript", "FemaleClothesChangingScript"})
        for (const Found& f : Rules::All(s, kind)) {
            const std::vector<int> racks = Rules::Targets(*f.component, "clothesParentList");
            if (racks.empty() || racks[0] < 0)
                Rules::Report(out, f, "a rack or arrow needs its rack as entry 0", "clothesParentList");
        }
    // At run time a tap on such a part without a ClosetScript behind it toggles nothing and gives
    // no message, so the mistake has to show up here.
    for (const Found& f : Rules::All(s, "ClosetTapScript")) {
        const PreparedObject* closet = Target(s, *f.component, "parentObject");
        if (!closet || !Rules::Find(*closet, "ClosetScript"))
            Rules::Report(out, f, "the closet's tappable part must name the closet (with its ClosetScript)",
                          "parentObject");
    }
    for (const Found& f : Rules::All(s, "FillGlassScript")) {
        if (f.object->tag != "liquid")
            Rules::Report(out, f, "a glass must be tagged \"liquid\" (the mouth drinks it by it)");
        // The liquid is known by its place as first child, whatever its name. Each lookup below
        // yields null when the one before did, so no child, no sprite, no draw mode and a wrong
        // draw mode all end in the same single report.
        const PreparedObject* liquid = f.object->children.empty() ? nullptr : At(s, f.object->children[0]);
        const PreparedComponent* sprite = liquid ? FindA<SpriteRenderer>(*liquid) : nullptr;
        const PreparedValue* mode = sprite ? Rules::FieldValue(*sprite, "drawMode") : nullptr;
        if (!mode || !mode->value.is<int>() ||
            mode->value.as<int>() != static_cast<int>(SpriteDrawMode::Sliced))
            Rules::Report(out, f,
                          "a glass's first child is its liquid: a sliced sprite, whose height is the level");
        // The step is judged only when the data gives one: 0.1 passes, 0 and -0.1 are reported,
        // and a field left out raises no problem.
        const PreparedValue* step = Rules::FieldValue(*f.component, "liquidOffset");
        if (step && step->value.is<float>() && step->value.as<float>() <= 0.f)
            Rules::Report(out, f, "each filling step must raise the liquid (more than 0)", "liquidOffset");
    }
    for (const Found& f : Rules::All(s, "TeaPot"))
        if (!Target(s, *f.component, "Tea"))
            Rules::Report(out, f, "a teapot needs the tea it fills the cup with", "Tea");
    for (const Found& f : Rules::All(s, "MusicAndAnimationHandler")) {
        // A hand without a placement area on its own object is accepted; the character is asked
        // for only where there is an area.
        const PreparedComponent* area = Rules::Find(*f.object, "PlacingObjectData");
        if (area && !Target(s, *area, "characterObject"))
            Rules::Report(out, f, "the hand's placement area must name its character (characterObject)");
    }
    // An instrument: notes first, then its music, playing for ever and silent until played. A
    // prop of an instrument's name is one only where hands play instruments.
    const bool band = !Rules::All(s, "MusicAndAnimationHandler").empty();
    for (const Found& f : Rules::AllOf<Interactable>(s)) {
        if (!band) break;
        // Uses the hand component's own name test, so this check and the game agree on which props
        // are instruments.
        if (!MusicAndAnimationHandler::IsInstrument(f.object->name)) continue;
        const auto& kids = f.object->children;
        // Children are told apart by position. With a single child `notes` is set and `music` is
        // null, and only the second problem is certain to follow.
        const PreparedObject* notes = kids.size() > 0 ? At(s, kids[0]) : nullptr;
        const PreparedObject* music = kids.size() > 1 ? At(s, kids[1]) : nullptr;
        if (!notes || !FindA<ParticleSystem>(*notes))
            Rules::Report(out, f, "an instrument's first child must carry its notes (a ParticleSystem)");
        const PreparedComponent* source = music ? FindA<AudioSource>(*music) : nullptr;
        // A source can only have come from an existing `music`, so testing it first keeps the tag
        // from being read through null.
        if (!source || music->tag != "InstrumentMusic") {
            Rules::Report(out, f,
                          "an instrument's second child must carry its music (an AudioSource) and be tagged "
                          "\"InstrumentMusic\"");
            // The checks below read `source`, which may be null here.
            continue;
        }
        // The defaults differ: volume and loop must be written in the data, since a missing volume
        // or loop is reported, while a missing playOnStart is taken as true and passes.
        const PreparedValue* volume = Rules::FieldValue(*source, "volume");
        if (!volume || !volume->value.is<float>() || volume->value.as<float>() != 0.f ||
            !Rules::Flag(*source, "loop", false) || !Rules::Flag(*source, "playOnStart", true))
            Rules::Report(
                out, f,
                "an instrument's music must loop from the start at volume 0 (its hand makes it heard)");
    }
}

// The initialisers run during static initialisation and hand the functions to ContentRules; the
// constants themselves are not read. A new rule function needs a line like these to be run.
const bool kRegistered [[maybe_unused]] = ContentRules::Add(CharactersFit);
const bool kRegisteredHandheld [[maybe_unused]] = ContentRules::Add(HandheldFit);

}  // namespace

}  // namespace sv
