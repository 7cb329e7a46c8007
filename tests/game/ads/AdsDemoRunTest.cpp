/*
 * Plays the ad demo from start to end in one headless run of the game and judges it by the state
 * dumped at the end. The documented input script is filtered into a temporary folder, RunApp takes
 * it together with a scene file and an empty data folder, and the JSON dump then answers every
 * check: the demo component's counters, the stored consent, the time scale and the log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../../app/AppRunner.h"

namespace sv::testing {
namespace {

// The ad demo scene's run of the README (docs/screenshots/ads-demo.txt) through the built
// game with the simulated network, without its screenshots: consent, the gate, a banner, an
// interstitial, a rewarded video and the app-open ad; the dump shows one reward.
TEST(AdsDemoRun, TheSimulatedNetworkRewardsTheGameExactlyOnce) {
    const std::string src = std::string(SV_TEST_DIR) + "/..";
    // The process id keeps test processes that run at the same time out of each other's folders.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sirenville-ads-demo-" + std::to_string(getpid()));
    // Process ids come round again, so a folder left by an earlier process could bring its old
    // store and dump into this run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ifstream in(src + "/docs/screenshots/ads-demo.txt");
    std::ostringstream script;
    for (std::string line; std::getline(in, line);)
        if (line.find("screenshot") == std::string::npos) script << line << "\n";
    const std::string scriptFile = (dir / "ads-demo.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game reads it.
    std::ofstream(scriptFile) << script.str();
    const std::string dumpFile = (dir / "dump.json").string();

    const Result r = RunApp({"--headless", "--online", "--data-dir", (dir / "data").string(), "--scene-file",
                             src + "/tests/game/ads/fixtures/MainMenu.json", "--input", scriptFile,
                             "--dump-state", dumpFile});
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json dump = ReadJson(dumpFile);
    const nlohmann::json* demo = nullptr;
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c["type"] == "AdsDemoScript") demo = &c;
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ((*demo)["fields"]["rewardsReceived"], 1);
    EXPECT_EQ((*demo)["fields"]["rewardFailures"], 0);
    EXPECT_EQ(dump["store"]["Consent"], 1);
    // A full-screen ad that left time frozen would show here as 0.
    EXPECT_EQ(dump["timeScale"], 1.0);
    // Counts the rewards a second way, from the log, so the component's own counter is not the
    // only witness.
    int rewards = 0;
    std::string log;
    for (const auto& line : dump["log"]) {
        const std::string l = line.get<std::string>();
        log += l + "\n";
        rewards += l.starts_with("Ads demo: rewards") ? 1 : 0;
    }
    EXPECT_EQ(rewards, 1) << log;
    for (const char* seen : {"HandleInterstitialClosed event received", "RewardedAdClosed event received",
                             "Closed app open ad", "Native ad loaded."})
        EXPECT_NE(log.find(seen), std::string::npos) << seen << "\n" << log;
    EXPECT_EQ(log.find("Input script"), std::string::npos) << "every click of the script found its button\n"
                                                           << log;
}

}  // namespace
}  // namespace sv::testing
