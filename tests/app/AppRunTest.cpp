/*
 * Runs the real program as a separate process on a small slider project and judges it from
 * outside: by exit status, printed output, the JSON state dump and the screenshot. The fixture
 * writes the project to a temporary folder, and Headless builds the common arguments around it.
 * The tests cover a scripted drag from input to pixels, the messages for bad input, and which
 * scene starts when none is named.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/AppRunner.h"
#include "tests/engine/assets/TempAssets.h"

namespace sv {
namespace {

using testing::ReadJson;
using testing::Result;
using testing::RunApp;

// Returns a pointer into `dump`, so the dump must outlive it. The first object with the name wins,
// and null means there is none.
const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

class AppRun : public ::testing::Test {
protected:
    void SetUp() override {
        assets.Write("project.json", testing::kSliderProject);
        scene = assets.Write("scenes/slider.json", testing::kSliderScene);
    }
    // No run length is set here, so each test adds its own --frames or --seconds.
    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> args{"--headless", "--assets", assets.root(), "--data-dir",
                                      assets.root() + "/data"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    TempAssets assets;
    std::string scene;
};

// Follows one drag through the whole program: script, pointer, slider value, dumped state and
// drawn picture must agree.
TEST_F(AppRun, AnInputScriptDragsTheSliderKnobAndTheDumpShowsIt) {
    // A script line is a time in seconds, an event and a world position. The finger is released at
    // 0.5 s, and the run goes on to 0.75 s, so the end state is a settled one.
    const std::string script = assets.Write("drag.txt",
                                            "# from the left end of the track to the right, in world units\n"
                                            "0.1 down -3.6 0\n"
                                            "0.2 move -1 0\n"
                                            "0.3 move 2 0\n"
                                            "0.4 move 3.6 0\n"
                                            "0.5 up 3.6 0\n");
    const std::string dumpFile = assets.root() + "/dump.json";
    const std::string shot = assets.root() + "/shot.png";
    const Result r =
        RunApp(Headless({"--scene-file", scene, "--input", script, "--seconds", "0.75", "--dump-state",
                         dumpFile, "--screenshot", shot, "--window", "640x360"}));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json dump = ReadJson(dumpFile);
    // Checked before the fields are read, so a missing or broken dump fails here with the
    // program's output instead of in a confusing lookup below.
    ASSERT_FALSE(dump.is_discarded()) << r.output;
    EXPECT_EQ(dump["scene"], "Slider Scene");  // the table's name for a file of the table
    EXPECT_EQ(dump["frames"], 45);             // 0.75 s of 1/60 s frames
    const nlohmann::json* knob = FindObject(dump, "Knob");
    const nlohmann::json* track = FindObject(dump, "Volume");
    ASSERT_TRUE(knob && track);
    // At 640 x 360 the track spans 186.7 to 453.3 px and a world unit is 36 px: the knob ends
    // under the finger's last point, 3.6 units right of the centre.
    EXPECT_NEAR((*knob)["position"][0].get<float>(), 320 + 3.6f * 36, 1.f);
    // The start value lies outside the slider's range, so a dump without a UiSlider component
    // fails the check below.
    float value = -1;
    for (const auto& c : (*track)["components"])
        if (c["type"] == "UiSlider") value = c["fields"]["value"].get<float>();
    // The knob's 449.6 px lies (449.6 - 186.7) / 266.6, about 0.986, along the track, so the limit
    // leaves some room for rounding.
    EXPECT_GT(value, 0.95f);

    // The screenshot is the window's size and shows the knob where the dump says.
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 360);
    // Converted to one known 32-bit layout, because the PNG may load with another channel order or
    // without alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    const int kx = static_cast<int>((*knob)["position"][0].get<float>()), ky = 180;
    // The pitch is in bytes and may include padding, so a quarter of it is the row length in
    // pixels. With a pitch of 2560 and the knob at x 449, the index is 180 * 640 + 449 = 115649.
    const uint32_t p = static_cast<const uint32_t*>(rgba->pixels)[ky * (rgba->pitch / 4) + kx];
    EXPECT_EQ((p >> 16) & 255, 255u);  // #ffcc00
    // Green is compared with a small tolerance, since drawing and blending may shift it slightly.
    EXPECT_NEAR(static_cast<int>((p >> 8) & 255), 0xcc, 4);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

// Status 2 stands for a faulty option or input script, status 1 for a scene that cannot be found
// or a display that cannot be opened.
TEST_F(AppRun, BadInputSaysWhatAndExitsWithItsStatus) {
    // The first line is valid and the second is not, so the expected "bad.txt:2" proves that the
    // reported line number is counted and not fixed.
    const std::string badScript = assets.Write("bad.txt", "0.1 down 1 2\n0.2 jump 1 2\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"--bogus"}, 2, "unknown option --bogus"},
        {{"--frames"}, 2, "--frames"},
        {{"--window", "0x5"}, 2, "--window"},
        {{"--ads", "cloud"}, 2, "option --ads needs off or simulated"},
        {{"--ads", "none"}, 2, "option --ads needs off or simulated"},
        {{"--ads"}, 2, "option --ads needs off or simulated"},
        {Headless({"--input", badScript}), 2, "bad.txt:2: unknown event \"jump\""},
        {Headless({"--scene", "Nowhere"}), 1, "No scene named \"Nowhere\""},
        {Headless({"--scene-file", "scenes/none.json"}), 1, "scenes/none.json: file not found"},
    };
    for (const Case& c : cases) {
        const Result r = RunApp(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    // No display: a window run says so and how to run headless.
    const Result r =
        RunApp({"--frames", "1", "--assets", assets.root(), "--data-dir", assets.root() + "/data"},
               "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

// With neither --scene nor --scene-file given, the project's scene table decides what runs.
TEST_F(AppRun, WithoutASceneOptionTheFirstSceneOfTheTableRuns) {
    const std::string dumpFile = assets.root() + "/dump.json";
    const Result r = RunApp(Headless({"--frames", "2", "--dump-state", dumpFile}));
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json dump = ReadJson(dumpFile);
    EXPECT_EQ(dump["scene"], "Slider Scene");
    EXPECT_NE(FindObject(dump, "Knob"), nullptr);
}

// Uses the game's real assets instead of the slider project, so it also fails when those assets no
// longer load. The data folder is still a temporary one, which keeps earlier saved data out of the
// run.
TEST_F(AppRun, TheGameStartsInItsMainMenu) {
    const std::string dumpFile = assets.root() + "/menu-dump.json";
    const Result r = RunApp({"--headless", "--assets", std::string(SV_TEST_DIR) + "/../assets", "--data-dir",
                             assets.root() + "/data", "--frames", "2", "--dump-state", dumpFile});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(ReadJson(dumpFile)["scene"], "MainMenu");
}

}  // namespace
}  // namespace sv
