// The loader's limits: what a content author or a script can write that the engine cannot
// hold is refused with a message naming the file and the field, never a crash.
#include <gtest/gtest.h>

#include "LoaderTestTypes.h"
#include "TempAssets.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

// The 26 characters in front of the objects count towards the column numbers expected below.
std::string Scene(const std::string& objects) {
    return R"({"format": 1, "objects": [)" + objects + "]}";
}

// An object `levels` deep: each level the only child of the one above.
std::string Chain(int levels) {
    // A level adds 27 characters and two JSON levels, its object and its child list. With the
    // scene's own object and list, 127 levels reach 2 + 2 * 127 = 256. The next brace is one too
    // many and stands at column 26 + 127 * 27 + 1 = 3456, which the nesting messages name.
    std::string s;
    for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s;
}

// The order of the members matters, since they are constructed as declared: dir supplies the root
// for assets, and loader takes both assets and project. Moving loader above them would hand it
// objects that do not exist yet.
class LoaderLimitsTest : public ::testing::Test {
protected:
    LoaderLimitsTest() : project(TempAssets::TestProject()), assets(dir.root()), loader(assets, project) {}

    // The text comes from memory; the path only gives the messages a file name.
    std::vector<std::string> Load(const std::string& text) {
        return loader.LoadText(text, "scenes/bad.json", world.engine());
    }

    TempAssets dir;
    ProjectSettings project;
    AssetDatabase assets;
    SceneLoader loader;
    HeadlessWorld world;
};

TEST_F(LoaderLimitsTest, NumbersAndTransformsBeyondWhatTheEngineHoldsAreRefused) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> problems;
    };
    // Both prefixes stop right after "fields":, so a case supplies the fields object and then }]}
    // to close the component, the component list and the object.
    const std::string mover = R"({"name": "M", "components": [{"type": "LdMover", "fields": )";
    const std::string sprite = R"({"name": "S", "components": [{"type": "SpriteRenderer", "fields": )";
    // 1e400 is beyond a double (about 1.8e308), so parsing itself fails and no field can be named.
    // 1e39 fits a double but not a float (about 3.4e38), so a later check refuses it and names the
    // place. 2147483647 still fits a 32-bit int, so it is the sorting range that refuses it.
    const std::vector<Case> cases = {
        {"beyond the double range",
         Scene(mover + R"({"speed": 1e400}}]})"),
         {"scenes/bad.json: syntax error: number overflow parsing '1e400'"}},
        {"float field beyond the float range",
         Scene(mover + R"({"speed": 1e39}}]})"),
         {"scenes/bad.json: objects[0].components[0].fields.speed: expected float, got a number beyond the "
          "float range"}},
        {"vector beyond the float range",
         Scene(mover + R"({"offset": [0, -1e39]}}]})"),
         {"scenes/bad.json: objects[0].components[0].fields.offset: expected vector2 [x, y], got a number "
          "beyond the float range"}},
        {"position beyond the float range",
         Scene(R"({"name": "A", "transform": {"position": [1e39, 0]}})"),
         {"scenes/bad.json: objects[0].transform.position: position beyond +-100000"}},
        {"position beyond the limit",
         Scene(R"({"name": "A", "transform": {"position": [0, -100001]}})"),
         {"scenes/bad.json: objects[0].transform.position: position beyond +-100000"}},
        {"scale and rotation beyond the limit",
         Scene(R"({"name": "A", "transform": {"scale": [1, 2e5], "rotation": 1e30}})"),
         {"scenes/bad.json: objects[0].transform.rotation: rotation beyond +-100000 degrees",
          "scenes/bad.json: objects[0].transform.scale: scale beyond +-100000"}},
        {"sorting order beyond the range",
         Scene(sprite + R"({"sortingOrder": 2147483647}}]})"),
         {"scenes/bad.json: objects[0].components[0].fields.sortingOrder: sorting order 2147483647 outside "
          "-32768 to 32767"}},
        {"sorting order below the range",
         Scene(sprite + R"({"sortingOrder": -32769}}]})"),
         {"scenes/bad.json: objects[0].components[0].fields.sortingOrder: sorting order -32769 outside "
          "-32768 to 32767"}},
        {"hierarchy deeper than the limit",
         Scene(Chain(101)),
         {"scenes/bad.json: objects[0]" +
          [] {
              // objects[0] is level 1, so 100 steps down lead to level 101, the first one refused.
              // The JSON is 2 + 2 * 101 = 204 levels deep, under the text limit of 256, so the
              // object limit is the one reported.
              std::string s;
              for (int i = 0; i < 100; ++i) s += ".children[0]";
              return s;
          }() +
          ": objects nest deeper than 100 levels"}},
        // Two authors' lists merged into one object: only one would have counted.
        {"a key given twice in one object",
         Scene(mover + R"({"offset": [0, 1], "offset": [0, 2]}}]})"),
         {"scenes/bad.json: the key \"offset\" is given twice in one object (only one would count)"}},
        {"nesting far deeper than the stack holds",
         Scene(Chain(20000)),
         {"scenes/bad.json: line 1, column 3456: lists and objects nest deeper than 256 levels"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken again for each case because the world is shared. An unchanged count shows that
        // refused text leaves no half-built objects behind.
        const int before = world.engine().objectCount();
        EXPECT_EQ(Load(c.text), c.problems);
        EXPECT_EQ(world.engine().objectCount(), before);
    }
    // The edges themselves load.
    EXPECT_EQ(Load(Scene(R"({"name": "E", "transform": {"position": [100000, -100000], "scale": 100000},
                            "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": -32768}}]},
                           {"name": "F", "components": [{"type": "SpriteRenderer",
                            "fields": {"sortingOrder": 32767}}]})")),
              std::vector<std::string>{});
    // With 101 levels refused above, this fixes the limit from both sides.
    EXPECT_EQ(Load(Scene(Chain(100))), std::vector<std::string>{});
}

// The root of prefab i sits at level 2i + 1 and its child at 2i + 2. p49 therefore fills levels 99
// and 100, and the p50 instance below it would be level 101. The message names p49.json, although
// the load started from the scene.
TEST_F(LoaderLimitsTest, APrefabChainCountsTowardsTheDepth) {
    // Each prefab holds the next one under a child: 60 files of 2 levels each.
    for (int i = 0; i < 60; ++i) {
        // The last file gets no child, which ends the chain.
        const std::string next =
            i + 1 < 60 ? R"(, "children": [{"prefab": "prefabs/p)" + std::to_string(i + 1) + R"(.json"}])"
                       : "";
        dir.Write("prefabs/p" + std::to_string(i) + ".json",
                  R"({"format": 1, "root": {"name": "p", "children": [{"name": "c")" + next + "}]}}");
    }
    const std::vector<std::string> problems = Load(Scene(R"({"prefab": "prefabs/p0.json"})"));
    // Besides guarding problems[0], this shows that the ten prefabs from p50 on add no messages of
    // their own.
    ASSERT_EQ(problems.size(), 1u);
    // Said where the instance that goes too deep is written.
    EXPECT_EQ(problems[0],
              "prefabs/p49.json: root.children[0].children[0]: objects nest deeper than 100 levels");
}

TEST_F(LoaderLimitsTest, OnlyRegularFilesWithinTheSizeLimitAreRead) {
    // Writing a file inside is what creates the folder. Its content is valid, so a refusal can
    // only concern the folder itself.
    dir.Write("scenes/folder/a.json", Scene(""));
    dir.Write("prefabs/folder/p.json", R"({"format": 1, "root": {"name": "p"}})");
    // One byte over the limit. Blanks are no valid JSON either, so the expected message shows that
    // the size is checked before the text is parsed.
    dir.Write("scenes/huge.json", std::string(ContentJson::kMaxBytes + 1, ' '));
    struct Case {
        const char* name;
        std::string path;
        std::string problem;
    };
    // /dev/zero exists and can be opened but never ends, so the kind of file has to be checked
    // before reading.
    const std::vector<Case> cases = {
        {"a folder", "scenes/folder", "scenes/folder: not a regular file"},
        {"the zero device", "/dev/zero", "/dev/zero: not a regular file"},
        {"a file over the limit", "scenes/huge.json",
         "scenes/huge.json: file too large (8388609 bytes, at most 8388608)"},
        {"nothing there", "scenes/none.json", "scenes/none.json: file not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // PrepareFile takes no engine: these faults are found before a world is involved.
        EXPECT_EQ(loader.PrepareFile(c.path)->problems, std::vector<std::string>{c.problem});
    }
    // The message joins two parts: where the scene asks for the prefab, and what is wrong with the
    // prefab's file.
    EXPECT_EQ(Load(Scene(R"({"prefab": "prefabs/folder"})")),
              std::vector<std::string>{
                  "scenes/bad.json: objects[0].prefab: prefab \"prefabs/folder\": not a regular file"});
    // An asset path naming a folder says so too.
    dir.Write("sprites/folder.svg/x", "");
    // For a sprite the folder is reported as "file not found", not with the "not a regular file"
    // that scenes and prefabs get.
    EXPECT_EQ(Load(Scene(R"({"name": "M", "components": [{"type": "LdMover", "fields":
                             {"sprite": "sprites/folder.svg"}}]})")),
              std::vector<std::string>{"scenes/bad.json: objects[0].components[0].fields.sprite: sprite "
                                       "\"sprites/folder.svg\": file not found"});
}

TEST_F(LoaderLimitsTest, TheProjectAndTheCheckReportTheSameFaults) {
    std::vector<std::string> problems;
    ProjectSettings settings;
    // The same number gave the same wording in a scene above; only the file name differs.
    EXPECT_FALSE(settings.Parse(R"({"format": 1e400})", "project.json", problems));
    EXPECT_EQ(problems,
              std::vector<std::string>{"project.json: syntax error: number overflow parsing '1e400'"});

    dir.Write("project.json", R"({"format": 1, "sortingLayers": ["Default"], "physicsLayers": ["Default"],
                                  "tags": ["Untagged"], "scenes": []})");
    // 300 levels pass the JSON limit, not just the object limit, so the text is refused before
    // objects are counted. The column is the one seen with 20000 levels, because both break at the
    // same brace.
    dir.Write("scenes/deep.json", Scene(Chain(300)));
    ContentCheck check(dir.root());
    // The full path is reported as "scenes", relative to the asset root. The fault there does not
    // keep the second path from being checked.
    EXPECT_EQ(check.Run({dir.root() + "/scenes", "scenes/deep.json"}),
              (std::vector<std::string>{
                  "scenes: not a regular file",
                  "scenes/deep.json: line 1, column 3456: lists and objects nest deeper than 256 levels"}));
}

}  // namespace
}  // namespace sv
