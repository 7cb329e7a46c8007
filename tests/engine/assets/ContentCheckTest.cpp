/*
 * Tests the shipped content together with the code that judges it. The shipped assets are read
 * from the source tree, so an edit to them can fail these tests without any code change. The
 * failure cases use settings text or a temporary asset folder and compare complete problem lists,
 * so wording and order both count. The last test checks one folder through ContentCheck in process
 * and then through the built application, whose exit status and standard output must agree with
 * the first result.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "TempAssets.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/ProjectSettings.h"

namespace sv {
namespace {

const std::string kShippedAssets = std::string(SV_SOURCE_DIR) + "/assets";

TEST(ShippedContent, ProjectTableLayersAndTags) {
    ProjectSettings project;
    std::vector<std::string> problems;
    ASSERT_TRUE(project.LoadFile(kShippedAssets + "/project.json", "project.json", problems));
    EXPECT_EQ(problems, std::vector<std::string>{});
    const std::vector<std::string> table = {"MainMenu",
                                            "Selection Scene",
                                            "Lobby Scene",
                                            "Living Room Scene",
                                            "Garage Scene",
                                            "Control Room Scene",
                                            "1 Rescue Fire Scene",
                                            "2 Rescue Fire Scene",
                                            "3 Rescue Fire Scene",
                                            "Park Rescue Scene"};
    // The index is the scene number, so number 4 must be "Garage Scene". Renumbering the scenes in
    // project.json fails here even if the names stay the same.
    for (int n = 0; n < static_cast<int>(table.size()); ++n) {
        const SceneEntry* e = project.FindScene(n);
        ASSERT_NE(e, nullptr) << n;
        EXPECT_EQ(e->name, table[static_cast<size_t>(n)]);
    }
    // Numbers 0 to 9 are taken; the first one past them must give null, not the last scene.
    EXPECT_EQ(project.FindScene(10), nullptr);
    ASSERT_NE(project.FindScene("LoadingScene"), nullptr);
    // The loading scene has no place in the numbered table: it is found by name and carries -1.
    EXPECT_EQ(project.FindScene("LoadingScene")->number, -1);
    EXPECT_EQ(
        project.sortingLayers(),
        (std::vector<std::string>{"Default_Layer", "Default", "Character_Layer", "Drag_Layer", "UI_Layer"}));
    EXPECT_EQ(project.PhysicsLayerIndex("Default"), 0);
    // Above 0 rules out both a negative result and sharing index 0 with "Default".
    EXPECT_GT(project.PhysicsLayerIndex("InteractableObject"), 0);
    EXPECT_GT(project.PhysicsLayerIndex("TappableObject"), 0);
    for (const char* tag :
         {"Character", "Ground", "Ceiling", "Balloon", "handObject", "faceObject", "trash", "TappableObject",
          "MainCamera", "Untagged", "Chrface", "liquid", "Thread", "tyre"})
        EXPECT_TRUE(project.HasTag(tag)) << tag;
}

TEST(ProjectSettingsFile, ProblemsAreReportedAndTheSettingsKept) {
    ProjectSettings project;
    std::vector<std::string> problems;
    // One call has to report seven faults, so parsing goes on after the first. The second scene
    // alone gives three: its file is a number, and its name and number repeat those of the first.
    EXPECT_FALSE(project.Parse(R"({"format": 1, "sortingLayers": ["Default", "Default"],
        "physicsLayers": ["Water"], "tags": ["Ground"], "extra": 1,
        "scenes": [{"number": 0, "name": "A", "file": "scenes/a.json"},
                   {"number": 0, "name": "A", "file": 3}]})",
                               "project.json", problems));
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "project.json: extra: unknown key",
                            "project.json: scenes[1].file: expected the scene file's path",
                            "project.json: scenes[1].name: duplicate scene name \"A\"",
                            "project.json: scenes[1].number: duplicate scene number 0",
                            "project.json: sortingLayers[1]: duplicate name \"Default\"",
                            "project.json: physicsLayers[0]: layer 0 must be \"Default\"",
                            "project.json: tags: must include \"Untagged\"",
                        }));
    // The settings stay as they were: the built-in minimum.
    EXPECT_TRUE(project.scenes().empty());
    EXPECT_EQ(project.PhysicsLayerIndex("Default"), 0);
    EXPECT_TRUE(project.HasTag("Untagged"));
}

TEST(ShippedContent, EveryShippedSceneAndPrefabPassesTheCheck) {
    ContentCheck check(kShippedAssets);
    // An empty list of paths asks for the whole content, not for nothing.
    EXPECT_EQ(check.Run({}), std::vector<std::string>{});
}

TEST(ContentCheckTool, ReportsEveryProblemAndSetsTheExitStatus) {
    TempAssets dir;
    // "Later" is listed but its file is never written. The expected problems do not mention it, so
    // a table entry without a file is not a fault for the check.
    dir.Write("project.json", R"({"format": 1, "sortingLayers": ["Default"], "physicsLayers": ["Default"],
        "tags": ["Untagged"], "scenes": [{"number": 0, "name": "Good", "file": "scenes/good.json"},
                                         {"number": 1, "name": "Later", "file": "scenes/later.json"}]})");
    dir.Write("scenes/good.json",
              R"({"format": 1, "objects": [{"name": "Camera", "children": [{"name": "Sky"}]}]})");
    // This scene is not in the project table, yet its faults must be found. Two faulty objects
    // show that the check continues past the first.
    dir.Write("scenes/extra.json", R"({"format": 1, "objects": [{"name": "X", "tag": "Nope"},
                                      {"name": "Y", "components": [{"type": "NoSuchType"}]}]})");
    dir.Write("prefabs/p.json", R"({"format": 1, "root": {"name": "P"}})");

    ContentCheck check(dir.root());
    const std::vector<std::string> all = {
        "scenes/extra.json: objects[0].tag: unknown tag \"Nope\"",
        "scenes/extra.json: objects[1].components[0].type: unknown component "
        "type \"NoSuchType\""};
    EXPECT_EQ(check.Run({}), all);
    // The table's scenes that exist, then the other files of scenes/ and prefabs/.
    EXPECT_EQ(check.checked(),
              (std::vector<std::string>{"scenes/good.json", "scenes/extra.json", "prefabs/p.json"}));
    // A run returns its own problems only: naming good.json leaves out the two faults that
    // extra.json gave before.
    EXPECT_EQ(check.Run({"scenes/good.json"}), std::vector<std::string>{});

    // Runs the application through the shell, collects its standard output and returns its exit
    // code, or -1 if it did not exit normally, for example after a signal. Standard error is
    // discarded so that it cannot mix with the problem lines.
    auto run = [&](const std::string& args, std::string& out) {
        const std::string command =
            std::string(SV_APP_PATH) + " --assets " + dir.root() + " --check " + args + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 512> buffer{};
        out.clear();
        while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
        // The output is read to its end first; pclose then waits for the process and yields its
        // status.
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    // Problems in the content give status 1 and one line each on standard output.
    EXPECT_EQ(run("", out), 1);
    EXPECT_EQ(out, all[0] + "\n" + all[1] + "\n");
    // A full path below the asset root works as well as the relative one used above. A check
    // without problems prints nothing.
    EXPECT_EQ(run(dir.root() + "/scenes/good.json", out), 0);
    EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace sv
