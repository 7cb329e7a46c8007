#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/InputScript.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv::flow_test {
namespace {

using nlohmann::json;

// One step of the run as its dump shows it.
struct Moment {
    const char* dump;
    const char* scene;
    float timeScale;
    bool panelOpen;
    bool lockoutOn;  // the scene's props may not be dragged
};

// A prop of each play scene that the lockout stops.
const char* ProbeOf(const std::string& scene) {
    if (scene == "Lobby Scene") return "Blue Cup";
    if (scene == "Living Room Scene") return "Guitar";
    return nullptr;
}

json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    json j;
    in >> j;
    return j;
}

// Whether the object named `name` has a component of `type` whose field says `value`.
bool FieldIs(const json& dump, const std::string& name, const std::string& type, const std::string& field,
             const json& value) {
    for (const json& o : dump["objects"])
        if (o["name"] == name)
            for (const json& c : o["components"])
                if (c["type"] == type) return c["fields"][field] == value;
    ADD_FAILURE() << "no " << type << " on " << name;
    return false;
}

TEST(PlayThrough, FromTheMainMenuThroughTheLobbyAndTheLivingRoomHomeWithTheMusicPlayingOn) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sirenville-flow-playthrough-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The script's dumps go to the temporary folder.
    std::ifstream in(std::string(SV_TEST_DIR) + "/game/flow/fixtures/scripts/playthrough.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string placed =
        std::regex_replace(text, std::regex(R"(dump  (\S+))"), "dump  " + dir.string() + "/$1");
    std::string error;
    auto script = InputScript::Parse(placed, "playthrough.txt", error);
    ASSERT_TRUE(script) << error;

    HeadlessWorld w;
    ASSERT_EQ(w.runtime().scenes().LoadSceneNow("MainMenu"), std::vector<std::string>{});
    const HeadlessWorld::ScriptRun run = w.PlayScript(std::move(*script));
    EXPECT_EQ(run.status, 0);

    const Moment moments[] = {
        {"menu.json", "MainMenu", 1.f, false, false},
        {"selection.json", "Selection Scene", 1.f, false, false},
        {"loading.json", "LoadingScene", 1.f, false, false},
        {"lobby.json", "Lobby Scene", 1.f, false, false},
        {"panel.json", "Lobby Scene", 0.f, true, true},  // Escape while open does not close a second time
        {"closed.json", "Lobby Scene", 1.f, false, false},
        {"passing.json", "LoadingScene", 1.f, false, false},
        {"living.json", "Living Room Scene", 1.f, false, false},
        {"home.json", "MainMenu", 1.f, false, false},
    };
    // The music player alive at the end is the menu's own, taken over on the way home.
    SceneObject* player = w.engine().FindObject("BGMusic");
    ASSERT_NE(player, nullptr);
    const double length = player->GetComponent<AudioSource>()->clip->length();
    ASSERT_GT(length, 0.0);
    double lastPosition = -1.0, lastReal = 0.0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.dump);
        const json d = Read(dir / m.dump);
        EXPECT_EQ(d["scene"], m.scene);
        EXPECT_FLOAT_EQ(d["timeScale"].get<float>(), m.timeScale);
        EXPECT_TRUE(d["programState"]["MainMenuScript"]["bgMusic playing"].get<bool>());
        // One player all the way to the Living Room, never restarted: its voice has moved on by the
        // real time between two dumps. At home the menu's own player starts afresh.
        double position = -1.0;
        for (const json& v : d["voices"])
            if (v["source"] == "BGMusic") position = v["position"].get<double>();
        ASSERT_GE(position, 0.0);
        const double real = d["realTime"].get<double>();
        if (std::string(m.dump) == "home.json") {
            EXPECT_LT(position, 3.0);
        } else if (lastPosition >= 0.0) {
            EXPECT_NEAR(std::fmod(lastPosition + (real - lastReal), length), position, 0.05);
        }
        lastPosition = position;
        lastReal = real;
        EXPECT_EQ(d["programState"]["SettingScript"]["settingPopUpEnabled"].get<bool>(), m.panelOpen);
        if (const char* probe = ProbeOf(m.scene)) {
            EXPECT_EQ(FieldIs(d, probe, "Interactable", "isAllowToDrag", false), m.lockoutOn);
        }
    }
    // The picture tapped twice left once: one pass through the loading scene on the way in.
    EXPECT_EQ(w.LogCount("GoToNewSceneScript: Garage Picture is hidden: scene 4 has no scene file"), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sv::flow_test
