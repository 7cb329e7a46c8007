#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/AppRunner.h"
#include "tests/engine/assets/TempAssets.h"

namespace sv {
namespace {

using testing::ReadJson;
using testing::Result;
using testing::RunApp;

// The slider project (AppRunner.h) on a 640 x 360 screen: a world unit is 36 px.

float KnobX(const nlohmann::json& dump) {
    for (const auto& o : dump["objects"])
        if (o["name"] == "Knob") return o["position"][0].get<float>();
    ADD_FAILURE() << "no knob in the dump";
    return 0.f;
}

class AppScript : public ::testing::Test {
protected:
    void SetUp() override {
        assets.Write("project.json", testing::kSliderProject);
        assets.Write("scenes/slider.json", testing::kSliderScene);
    }
    Result Run(const std::string& script, std::vector<std::string> more = {}) const {
        std::vector<std::string> args{"--headless", "--assets", assets.root(),
                                      "--data-dir", data(),     "--window",
                                      "640x360",    "--input",  assets.Write("script.txt", script)};
        args.insert(args.end(), more.begin(), more.end());
        return RunApp(args);
    }
    std::string data() const { return assets.root() + "/data"; }
    TempAssets assets;
};

// Finger 3 drags the knob and is taken away by the system; finger 0 then drags the knob on,
// and a later move of finger 3 reaches nothing. Each dump shows its own moment.
TEST_F(AppScript, TwoFingersACancelAndTwoDumpMoments) {
    const std::string a = assets.root() + "/a.json", b = assets.root() + "/b.json";
    const std::string script =
        "0.1 finger 3 down -3.6 0\n"
        "0.2 finger 3 move -1 0\n"
        "0.3 dump " +
        a + "\n" +
        "0.3 cancel 3\n"
        "0.4 down -1 0\n"
        "0.45 move 1 0\n"
        "0.5 up 1 0\n"
        "0.55 finger 3 move 3 0   # the finger is gone: nothing moves\n"
        "0.6 dump " +
        b + "\n";
    const Result r = Run(script, {"--frames", "40"});
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json da = ReadJson(a), db = ReadJson(b);
    ASSERT_FALSE(da.is_discarded() || db.is_discarded()) << r.output;
    // A moment at t is written before the first frame that starts at t: after 18 frames.
    EXPECT_EQ(da["frames"], 18);
    EXPECT_EQ(db["frames"], 36);
    EXPECT_NEAR(KnobX(da), 320 - 36, 1.f);
    EXPECT_NEAR(KnobX(db), 320 + 36, 1.f);
    for (const auto& line : db["log"]) ADD_FAILURE() << "log: " << line;
}

// A bad script stops the run before anything is opened: no store, no dump.
TEST_F(AppScript, BadScriptsExitWithTwoAndTheirLineBeforeAnythingRuns) {
    struct Case {
        std::string script;
        std::string says;
    } cases[] = {
        {"0.1 finger 10 down 0 0\n", "script.txt:1: finger needs a finger 0 to 9, got \"10\""},
        {"0.1 finger -1 down 0 0\n", "script.txt:1: finger needs a finger 0 to 9, got \"-1\""},
        {"0.1 cancel 12\n", "script.txt:1: cancel needs a finger 0 to 9, got \"12\""},
        {"0.1 dump " + assets.root() + "/ok.json\n0.2 dump " + assets.root() + "/missing/d.json\n",
         "script.txt:2: dump " + assets.root() + "/missing/d.json: no folder " + assets.root() + "/missing"},
        {"\n0.3 screenshot /nowhere/at/all.png\n", "script.txt:2: screenshot /nowhere/at/all.png: no folder"},
        {"0.1 down 0 0\n0.2 cancel 1\n", "script.txt:2: cancel 1: finger 1 is not down"},
        {"0.1 finger 2 down 0 0\n0.2 finger 2 up 0 0\n0.3 cancel 2\n",
         "script.txt:3: cancel 2: finger 2 is not down"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(data());
        const Result r = Run(c.script, {"--frames", "5", "--dump-state", assets.root() + "/end.json"});
        EXPECT_EQ(r.status, 2) << c.script << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.script << r.output;
        EXPECT_FALSE(std::filesystem::exists(data())) << "the store was opened for " << c.script;
        EXPECT_FALSE(std::filesystem::exists(assets.root() + "/end.json")) << c.script;
        EXPECT_FALSE(std::filesystem::exists(assets.root() + "/ok.json")) << c.script;
    }
}

// An output that is there but cannot be written fails the run with 1 and says which; the
// rest of the run still happens.
TEST_F(AppScript, AnUnwritableOutputAtAMomentExitsWithOne) {
    const std::string folder = assets.root() + "/taken";
    std::filesystem::create_directories(folder);  // a folder where the dump's file should be
    const std::string end = assets.root() + "/end.json";
    const Result r = Run("0.1 dump " + folder + "\n", {"--frames", "10", "--dump-state", end});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("state dump (input script line 1): cannot write " + folder), std::string::npos)
        << r.output;
    EXPECT_TRUE(std::filesystem::exists(end));
}

// Log lines are the dump's, not the terminal's, unless --verbose asks for them.
TEST_F(AppScript, LogLinesReachTheTerminalOnlyWhenVerbose) {
    const std::string script = "0.1 click \"No Such Button\"\n";
    const std::string line = "Input script line 1: no interactable button \"No Such Button\" to click";
    const std::string dump = assets.root() + "/d.json";
    const Result quiet = Run(script, {"--frames", "10", "--dump-state", dump});
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find(line), std::string::npos) << quiet.output;
    EXPECT_EQ(ReadJson(dump)["log"], nlohmann::json::array({line}));
    const Result verbose = Run(script, {"--frames", "10", "--verbose"});
    ASSERT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_NE(verbose.output.find(line), std::string::npos) << verbose.output;
}

}  // namespace
}  // namespace sv
