// The content check's rules for reactions and for hit areas a small finger can find.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentCheck.h"
#include "tests/engine/assets/TempAssets.h"

namespace sv {
namespace {

// The problems of the check that are about hit areas or reactions.
std::vector<std::string> Ours(const std::vector<std::string>& problems) {
    // Keeps the check's order, since the tests compare whole lists. An empty result means only
    // that no message held either phrase; other problems may have been dropped.
    std::vector<std::string> out;
    for (const std::string& p : problems)
        if (p.find("hit area") != std::string::npos || p.find("reaction") != std::string::npos)
            out.push_back(p);
    return out;
}

// Builds the JSON of one object from raw JSON pieces. The collider is always the second component,
// which is why the hit area test expects its problems at components[1]. `extra` lands inside the
// component list after Interactable, so it has to begin with a comma.
std::string Prop(const std::string& name, const std::string& transform, const std::string& collider,
                 const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "transform": )" + transform +
           R"(, "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/box.svg"}}, )" +
           collider + R"(, {"type": "Interactable"})" + extra + "]}";
}

// A box that is too small for a finger is also narrower than the drawing here (0.60 against 1.00),
// yet one problem is expected, the finger size. The covering rule shows by itself only in the last
// case, where the area is large enough for a finger.
TEST(ReactionContent, HitAreasMustBeFingerSizedAndCoverTheDrawing) {
    // Sizes are judged in world units, after the scale: 1.2 at scale 0.5 is 0.60, and a circle of
    // radius 0.3 counts as its diameter, 0.60. In the last case 0.7 x 1.0 at scale 2 becomes 1.40
    // x 2.00, above the minimum of 1.0 but narrower than the 2.00 x 2.00 drawing.
    struct Case {
        const char* what;
        std::string object;
        std::vector<std::string> problems;  // after "scenes/t.json: objects[0].components[1]."
    } cases[] = {
        {"a padded box", Prop("A", "{}", R"({"type": "BoxCollider", "fields": {"size": [1.2, 1.1]}})"), {}},
        {"a box smaller than a finger",
         Prop("A", "{}", R"({"type": "BoxCollider", "fields": {"size": [0.6, 1.2]}})"),
         {"size: a small finger needs a hit area of about 1.00 x 1.00 world units, and this one is 0.60 x "
          "1.20"}},
        {"a box made small by its scale",
         Prop("A", R"({"scale": 0.5})", R"({"type": "BoxCollider", "fields": {"size": [1.2, 1.2]}})"),
         {"size: a small finger needs a hit area of about 1.00 x 1.00 world units, and this one is 0.60 x "
          "0.60"}},
        {"a small circle",
         Prop("A", "{}", R"({"type": "CircleCollider", "fields": {"radius": 0.3}})"),
         {"radius: a small finger needs a hit area of about 1.00 x 1.00 world units, and this one is 0.60 x "
          "0.60"}},
        {"a drawing larger than its hit area",
         Prop("A", R"({"scale": 2})", R"({"type": "BoxCollider", "fields": {"size": [0.7, 1.0]}})"),
         {"size: the hit area (1.40 x 2.00) is smaller than what is drawn (2.00 x 2.00): a touch on the "
          "drawing's "
          "edge would miss it"}},
    };
    for (const Case& c : cases) {
        TempAssets dir;
        // minimumHitArea is what switches the hit area rules on, and its 1.0 is the size quoted in
        // the expected messages.
        dir.Write("project.json", R"({"format": 1, "sortingLayers": ["Default"], "physicsLayers": ["Default"],
            "tags": ["Untagged", "MainCamera"], "scenes": [], "minimumHitArea": 1.0})");
        // At scale 1 this picture is drawn one world unit wide and high.
        dir.Write("sprites/box.svg", TempAssets::Svg(100, 100));
        dir.Write("scenes/t.json", R"({"format": 1, "objects": [)" + c.object + "]}");
        std::vector<std::string> expected;
        for (const std::string& p : c.problems)
            expected.push_back("scenes/t.json: objects[0].components[1].fields." + p);
        // Whole lists are compared, so an unexpected extra problem fails the case just as a
        // missing one does.
        EXPECT_EQ(Ours(ContentCheck(dir.root()).Run({"scenes/t.json"})), expected) << c.what;
    }
}

// With no minimumHitArea in the project, a 0.3 x 0.3 box under a 1 x 1 drawing breaks neither
// rule: the covering check is off along with the finger size.
TEST(ReactionContent, AProjectThatSetsNoHitAreaAsksNothing) {
    TempAssets dir;
    dir.Write("project.json", R"({"format": 1, "sortingLayers": ["Default"], "physicsLayers": ["Default"],
        "tags": ["Untagged", "MainCamera"], "scenes": []})");
    dir.Write("sprites/box.svg", TempAssets::Svg(100, 100));
    dir.Write("scenes/t.json",
              R"({"format": 1, "objects": [)" +
                  Prop("A", "{}", R"({"type": "BoxCollider", "fields": {"size": [0.3, 0.3]}})") + "]}");
    EXPECT_EQ(Ours(ContentCheck(dir.root()).Run({"scenes/t.json"})), std::vector<std::string>{});
}

TEST(ReactionContent, AReactionNeedsARendererOnItsObjectOrItsChildren) {
    TempAssets dir;
    dir.Write("project.json", R"({"format": 1, "sortingLayers": ["Default"], "physicsLayers": ["Default"],
        "tags": ["Untagged", "MainCamera"], "scenes": []})");
    dir.Write("sprites/box.svg", TempAssets::Svg(100, 100));
    // Bare has a reaction and nothing to draw, so it is reported. Parent has no renderer of its
    // own either, but its child Art has one, and that is enough.
    dir.Write("scenes/t.json", R"({"format": 1, "objects": [
        {"name": "Bare", "components": [{"type": "WiggleReaction"}]},
        {"name": "Parent", "components": [{"type": "BobReaction"}],
         "children": [{"name": "Art", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/box.svg"}}]}]}
    ]})");
    EXPECT_EQ(Ours(ContentCheck(dir.root()).Run({"scenes/t.json"})),
              (std::vector<std::string>{
                  "scenes/t.json: objects[0].components[0]: a reaction shows itself on its "
                  "object's drawing, and neither this object nor its children has a renderer"}));
}

TEST(ReactionContent, ASurfaceOfAnUnknownKindIsReportedAtItsField) {
    TempAssets dir;
    dir.Write("project.json", R"({"format": 1, "sortingLayers": ["Default"], "physicsLayers": ["Default"],
        "tags": ["Untagged", "MainCamera"], "scenes": []})");
    dir.Write("scenes/t.json", R"({"format": 1, "objects": [
        {"name": "Shelf", "components": [{"type": "Surface", "fields": {"kind": "wood"}}]},
        {"name": "Bed", "components": [{"type": "Surface", "fields": {"kind": "glass"}}]}
    ]})");
    // The list is compared unfiltered, because this message names neither a hit area nor a
    // reaction and Ours would drop it. The project must therefore raise no other problem. Shelf's
    // "wood" passes; only Bed, at index 1, is reported.
    EXPECT_EQ(
        ContentCheck(dir.root()).Run({"scenes/t.json"}),
        (std::vector<std::string>{"scenes/t.json: objects[1].components[0].fields.kind: expected one of "
                                  "wood, soft, metal, floor, got \"glass\""}));
}

TEST(ReactionContent, EveryShippedSceneHasFingerSizedHitAreasAndDrawnReactions) {
    ContentCheck check(AssetDatabase::DefaultRoot());
    // An empty list names no scene, leaving the check to pick the scenes itself.
    const std::vector<std::string> problems = check.Run({});
    // Without this, a run that found no scenes would report no problems and the test would pass
    // for nothing. It has to come after Run, which does the checking.
    EXPECT_FALSE(check.checked().empty());
    EXPECT_EQ(Ours(problems), std::vector<std::string>{});
}

}  // namespace
}  // namespace sv
