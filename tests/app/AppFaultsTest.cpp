// What a careless command line or a hostile file does to the program: it says what is
// wrong and exits with its status, it never crashes or quietly does less than asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/AppRunner.h"
#include "tests/engine/assets/TempAssets.h"

namespace sv {
namespace {

using testing::Result;
using testing::RunApp;

// The unnumbered second scene is reached by its name, so tests can ask for "Needs Camera" while
// "Empty" stays a valid scene that loads without trouble.
constexpr const char* kProject = R"({"format": 1,
  "scenes": [{"number": 0, "name": "Empty", "file": "scenes/empty.json"},
             {"name": "Needs Camera", "file": "scenes/no_camera.json"}],
  "sortingLayers": ["Default"], "physicsLayers": ["Default"], "tags": ["Untagged", "MainCamera"]})";

// Gives each test a fresh temporary assets folder with one good scene and one that parses but
// breaks a content rule, so a failure comes from the fault under test.
class AppFaults : public ::testing::Test {
protected:
    void SetUp() override {
        assets.Write("project.json", kProject);
        assets.Write("scenes/empty.json", R"({"format": 1, "objects": [{"name": "Thing"}]})");
        // Reads well, but the sort order manager belongs on the main camera: the content
        // check rejects it.
        assets.Write("scenes/no_camera.json", R"({"format": 1, "objects": [
            {"name": "C", "components": [{"type": "SortOrderManager"}]}]})");
    }
    // The extra options go last, after a complete and valid command line. A case such as --assets
    // with an empty value therefore repeats an option already given properly, and must be rejected
    // all the same.
    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> args{
            "--headless", "--frames", "2", "--assets", assets.root(), "--data-dir", assets.root() + "/data"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    TempAssets assets;
};

// An empty value, as an unset shell variable would leave behind, must not pass for a missing
// option. Each case expects status 2 and a message naming the option and the kind of value it
// needs.
TEST_F(AppFaults, AnEmptyOptionValueIsABadOption) {
    const struct {
        const char* option;
        const char* says;
    } cases[] = {
        {"--input", "option --input needs a file (not empty)"},
        {"--scene-file", "option --scene-file needs a file (not empty)"},
        {"--dump-state", "option --dump-state needs a file (not empty)"},
        {"--screenshot", "option --screenshot needs a file (not empty)"},
        {"--data-dir", "option --data-dir needs a folder (not empty)"},
        {"--assets", "option --assets needs a folder (not empty)"},
        {"--scene", "option --scene needs a scene name (not empty)"},
    };
    for (const auto& c : cases) {
        const Result r = RunApp(Headless({c.option, ""}));
        // The option and the program's output are added to the failure text, because the loop
        // would otherwise not tell which case broke.
        EXPECT_EQ(r.status, 2) << c.option << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// Unusual paths must end in a message, not in a hang or a silent success. An unreadable script
// counts as a bad command line with status 2, while bad scenes and failed writes give status 1.
TEST_F(AppFaults, FoldersDevicesAndFullDisksAreFaultsOfTheirOwn) {
    const std::string dir = assets.root() + "/folder";
    std::filesystem::create_directories(dir);
    // /dev/zero can be opened and read without end, so it has to be turned down for its file type
    // before reading. /dev/full can be opened too, but writes to it fail for lack of space, so
    // these two cases pass only if the program notices failed writes and not just failed opens.
    const struct {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {"a folder as the script", {"--input", dir}, 2, dir + ": cannot be read (not a regular file)"},
        {"a folder as the scene", {"--scene-file", dir}, 1, "folder: not a regular file"},
        {"the zero device as the scene", {"--scene-file", "/dev/zero"}, 1, "/dev/zero: not a regular file"},
        {"a screenshot onto a full disk", {"--screenshot", "/dev/full"}, 1, "cannot write /dev/full"},
        {"a dump onto a full disk", {"--dump-state", "/dev/full"}, 1, "cannot write /dev/full"},
    };
    for (const auto& c : cases) {
        const Result r = RunApp(Headless(c.args));
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.what << ": " << r.output;
    }
}

// A scene can be valid JSON and still break a content rule. Playing it and checking it with
// --check must both stop with status 1 and the same message, which gives the file and the path to
// the component.
TEST_F(AppFaults, AFirstSceneTheCheckRejectsIsNotPlayed) {
    const std::string dump = assets.root() + "/dump.json";
    const Result r = RunApp(Headless({"--scene", "Needs Camera", "--dump-state", dump}));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(
        r.output.find(
            "scenes/no_camera.json: objects[0].components[0]: SortOrderManager must be on the main camera"),
        std::string::npos)
        << r.output;
    // The dump was asked for, so its absence shows that the run stopped before writing the state
    // of a scene it had rejected.
    EXPECT_FALSE(std::filesystem::exists(dump));
    // The check says the same of the same file.
    const Result check = RunApp({"--assets", assets.root(), "--check", "scenes/no_camera.json"});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(
        check.output.find(
            "scenes/no_camera.json: objects[0].components[0]: SortOrderManager must be on the main camera"),
        std::string::npos)
        << check.output;
}

}  // namespace
}  // namespace sv
