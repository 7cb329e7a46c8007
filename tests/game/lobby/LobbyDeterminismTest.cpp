#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/app/AppRunner.h"

namespace sv {
namespace {

// The same input script over the real Lobby with the same seed ends in the very same state:
// every object's transform, every reflected field and the whole settings store. Each run is its
// own process with its own fresh data folder, as a child's two sessions would be.
TEST(LobbyDeterminism, TheSameScriptAndSeedEndInTheSameState) {
    const std::string base = ::testing::TempDir() + "/sv-lobby-determinism-" + std::to_string(getpid());
    std::filesystem::remove_all(base);
    auto run = [&](const std::string& name) {
        const std::string dir = base + "/" + name;
        std::filesystem::create_directories(dir);
        const testing::Result r = testing::RunApp(
            {"--headless", "--assets", std::string(SV_SOURCE_DIR) + "/assets", "--data-dir", dir, "--scene",
             "Lobby Scene", "--input", std::string(SV_TEST_DIR) + "/game/lobby/playthrough.txt", "--seconds",
             "12", "--seed", "7", "--dump-state", dir + "/dump.json"});
        EXPECT_EQ(r.status, 0) << r.output;
        return testing::ReadJson(dir + "/dump.json");
    };
    const nlohmann::json first = run("first");
    const nlohmann::json second = run("second");
    ASSERT_FALSE(first.is_discarded());
    ASSERT_FALSE(second.is_discarded());
    EXPECT_EQ(first["scene"], "Lobby Scene");
    EXPECT_EQ(first["frames"], 720);
    ASSERT_EQ(first["objects"].size(), second["objects"].size());
    for (size_t i = 0; i < first["objects"].size(); ++i)
        EXPECT_EQ(first["objects"][i], second["objects"][i]) << first["objects"][i]["path"];
    EXPECT_EQ(first["store"], second["store"]);
    // The script really moved things: the beach ball went into the bin and came back to its
    // start, the camera panned away from where it began.
    bool cameraMoved = false;
    for (const auto& o : first["objects"])
        if (o["tag"] == "MainCamera") cameraMoved = o["position"][0].get<float>() != 0.f;
    EXPECT_TRUE(cameraMoved);
}

}  // namespace
}  // namespace sv
