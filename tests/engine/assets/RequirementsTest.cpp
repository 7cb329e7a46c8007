// What component types declare at registration about their object and scene, as the content
// check reports it.
#include <gtest/gtest.h>

#include "TempAssets.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/ContentRules.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace sv {
namespace {

// These components have empty bodies. What sets them apart is the chain of declarations on each
// registration below, and the scene texts refer to them by type name, so a renamed class must be
// renamed in the JSON strings and expected messages too.
class RqPart : public Component {};
// Derives from RqPart so that the cases can show a subclass meeting a requirement on RqPart, both
// on the object and in the scene.
class RqWidePart : public RqPart {};
class RqNeedsPart : public Component {};
class RqNeedsNamedPart : public Component {};
class RqNeedsPartInScene : public Component {};
class RqNeedsCamera : public Component {};
class RqOnCamera : public Component {};
class RqSingle : public Component {};

SV_REGISTER_COMPONENT(RqPart);
SV_REGISTER_COMPONENT(RqWidePart);
// With no argument, the message names the required type itself, as in "RqNeedsPart needs a RqPart
// on its object".
SV_REGISTER_COMPONENT(RqNeedsPart).NeedsOnObject<RqPart>();
// The text stands in for the type name in the message and brings its own article: "needs a part of
// the rig on its object". What satisfies the requirement is still decided by the type RqPart.
SV_REGISTER_COMPONENT(RqNeedsNamedPart).NeedsOnObject<RqPart>("a part of the rig");
// Looser than NeedsOnObject: the part may sit on any object of the scene, nested children
// included.
SV_REGISTER_COMPONENT(RqNeedsPartInScene).NeedsInScene<RqPart>();
SV_REGISTER_COMPONENT(RqNeedsCamera).NeedsMainCamera();
SV_REGISTER_COMPONENT(RqOnCamera).OnMainCamera();
// The first instance found is accepted, and each later one is reported with the path of that first
// one.
SV_REGISTER_COMPONENT(RqSingle).OnePerScene();

// One scene and the exact list of problems the check should give for it; an empty list means the
// scene has to pass.
struct Case {
    const char* what;
    std::string objects;                // the scene's "objects" list
    std::vector<std::string> problems;  // as the check prints them, each after "scenes/t.json: "
};

// Shared by both tests. It needs the tag as well as the Camera component, since either one alone
// does not make a main camera in the cases below.
const char* const kCamera = R"({"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]})";

// Each kind of requirement appears in a failing scene and, apart from the one-per-scene rule, also
// in a passing one. Paths count from zero and follow the nesting: a component on C, the only child
// of the second object, is objects[1].children[0].components[0].
TEST(ComponentRequirements, EachKindReportsItsViolationByFileAndObjectPath) {
    const std::string camera = kCamera;
    const std::vector<Case> cases = {
        {"needed on the object, missing",
         R"([{"name": "A", "components": [{"type": "RqNeedsPart"}]}])",
         {"objects[0].components[0]: RqNeedsPart needs a RqPart on its object"}},
        {"needed on the object, on another object",
         R"([{"name": "A", "components": [{"type": "RqPart"}]},
             {"name": "B", "children": [{"name": "C", "components": [{"type": "RqNeedsPart"}]}]}])",
         {"objects[1].children[0].components[0]: RqNeedsPart needs a RqPart on its object"}},
        {"needed on the object, a derived type serves",
         R"([{"name": "A", "components": [{"type": "RqNeedsPart"}, {"type": "RqWidePart"}]}])",
         {}},
        {"needed on the object, named as declared",
         R"([{"name": "A", "components": [{"type": "RqWidePart"}]},
             {"name": "B", "components": [{"type": "RqNeedsNamedPart"}]}])",
         {"objects[1].components[0]: RqNeedsNamedPart needs a part of the rig on its object"}},
        {"needed in the scene, missing: said once, at the first",
         R"([{"name": "A", "components": [{"type": "RqNeedsPartInScene"}]},
             {"name": "B", "children": [{"name": "C", "components": [{"type": "RqNeedsPartInScene"}]}]}])",
         {"objects[0].components[0]: RqNeedsPartInScene needs a RqPart in the scene"}},
        {"needed in the scene, anywhere serves",
         R"([{"name": "A", "components": [{"type": "RqNeedsPartInScene"}]},
             {"name": "B", "children": [{"name": "C", "components": [{"type": "RqWidePart"}]}]}])",
         {}},
        {"a main camera needed, none",
         R"([{"name": "A", "components": [{"type": "RqNeedsCamera"}]},
             {"name": "Cam", "components": [{"type": "Camera"}]}])",
         {"objects[0].components[0]: RqNeedsCamera needs a main camera in the scene"}},
        {"a main camera needed, there",
         "[" + camera + R"(, {"name": "A", "components": [{"type": "RqNeedsCamera"}]}])",
         {}},
        {"on the main camera: a camera without the tag, the tag without a camera",
         R"([{"name": "Cam", "components": [{"type": "Camera"}, {"type": "RqOnCamera"}]},
             {"name": "Cam 2", "tag": "MainCamera", "components": [{"type": "RqOnCamera"}]}])",
         {"objects[0].components[1]: RqOnCamera must be on the main camera (an object tagged \"MainCamera\" "
          "with a Camera)",
          "objects[1].components[0]: RqOnCamera must be on the main camera (an object tagged \"MainCamera\" "
          "with a Camera)"}},
        {"on the main camera, there",
         R"([{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "RqOnCamera"}]}])",
         {}},
        {"one per scene: every later one names the first",
         R"([{"name": "A", "components": [{"type": "RqSingle"}]},
             {"name": "B", "components": [{"type": "RqPart"}, {"type": "RqSingle"}]},
             {"name": "C", "components": [{"type": "RqSingle"}]}])",
         {"objects[1].components[1]: a scene has one RqSingle; the first is objects[0].components[0]",
          "objects[2].components[0]: a scene has one RqSingle; the first is objects[0].components[0]"}},
    };
    // A fresh folder for each case keeps one case's files from reaching the next, so every case
    // can reuse the name scenes/t.json.
    for (const Case& c : cases) {
        TempAssets dir;
        // The scenes use the MainCamera tag, so the project has to list it; a tag the project
        // lacks would be a problem of its own and spoil the expected lists.
        dir.Write("project.json", R"({"format": 1, "sortingLayers": ["Default"], "physicsLayers": ["Default"],
            "tags": ["Untagged", "MainCamera"], "scenes": []})");
        dir.Write("scenes/t.json", std::string(R"({"format": 1, "objects": )") + c.objects + "}");
        std::vector<std::string> expected;
        for (const std::string& p : c.problems) expected.push_back("scenes/t.json: " + p);
        // Comparing whole lists also catches extra problems, repeats and a changed order, which
        // looking for single messages would miss.
        EXPECT_EQ(ContentCheck(dir.root()).Run({"scenes/t.json"}), expected) << c.what;
    }
}

// A prefab checked alone can be judged only on what its own objects settle. Requirements on the
// scene are judged where the prefab is placed, yet the message still points into the prefab file,
// where the component is written.
TEST(ComponentRequirements, InsideAPrefabTheyNameThePrefabFileAndWaitForTheSceneWhereTheyMust) {
    TempAssets dir;
    dir.Write("project.json", R"({"format": 1, "sortingLayers": ["Default"], "physicsLayers": ["Default"],
        "tags": ["Untagged", "MainCamera"], "scenes": []})");
    // Alone, the prefab lacks what only the scene can give; what is wrong inside it is wrong
    // in every scene.
    dir.Write("prefabs/rig.json", R"({"format": 1, "root": {"name": "Rig", "children": [
        {"id": 1, "name": "Head", "components": [{"type": "RqNeedsPartInScene"}, {"type": "RqNeedsCamera"},
                                                  {"type": "RqSingle"}, {"type": "RqNeedsPart"}]}]}})");
    // Supplies everything the rig asks of its scene: a main camera, a RqPart on some object, and
    // no other RqSingle. It adds no line to the expected list.
    dir.Write("scenes/fine.json", std::string(R"({"format": 1, "objects": [)") + kCamera + R"(,
        {"name": "Parts", "components": [{"type": "RqPart"}]},
        {"prefab": "prefabs/rig.json", "name": "Rig 1"}]})");
    // Lacks both the camera and the RqPart, and its own RqSingle on A comes before the rig's, so
    // three of the rig's four components fail here.
    dir.Write("scenes/short.json", R"({"format": 1, "objects": [
        {"name": "A", "components": [{"type": "RqSingle"}]},
        {"prefab": "prefabs/rig.json", "name": "Rig 1"}]})");
    const std::string head = "prefabs/rig.json: root.children[0].components[";
    // The missing RqPart on Head comes first, from the prefab's own check, and is not said again
    // for the two scenes that place the rig. The other three lines come from short.json; the last
    // names both files, since the first RqSingle is in the scene and the second in the prefab.
    EXPECT_EQ(
        ContentCheck(dir.root()).Run({"prefabs/rig.json", "scenes/fine.json", "scenes/short.json"}),
        (std::vector<std::string>{
            head + "3]: RqNeedsPart needs a RqPart on its object",
            head + "0]: RqNeedsPartInScene needs a RqPart in the scene",
            head + "1]: RqNeedsCamera needs a main camera in the scene",
            head + "2]: a scene has one RqSingle; the first is scenes/short.json: objects[0].components[0]",
        }));
}

}  // namespace
}  // namespace sv

namespace sv {
// The content check knows the main camera by name; render's Camera is the one that has it.
static_assert(std::string_view(ContentRules::kMainCameraTag) == Camera::kMainCameraTag);
// The check looks the camera up by a name string, so renaming the registered type would leave it
// searching for nothing. This ties the string to the class.
TEST(Requirements, TheCheckKnowsTheCameraByItsRegisteredName) {
    // Asserted first because two failed lookups would both be null and make the comparison below
    // pass.
    ASSERT_NE(TypeRegistry::Find(ContentRules::kCameraType), nullptr);
    EXPECT_EQ(TypeRegistry::Find(ContentRules::kCameraType), TypeRegistry::Find(typeid(Camera)));
}
}  // namespace sv
