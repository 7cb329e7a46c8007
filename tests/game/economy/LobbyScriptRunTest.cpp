/*
 * Runs the built app as a separate process, twice on one data folder, and judges it from outside:
 * by its exit status, the settings store it leaves on disk and the JSON state it dumps. The first
 * run plays an input script and the second gets none, so whatever the second dump shows as paid or
 * collected has come from the store. The store is read between the two runs, and the folder is
 * wiped at both ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/store/SettingsStore.h"
#include "game/core/StoreKeys.h"

namespace sv::economy_test {

namespace {

// A miss records a failure and returns null JSON, so the test is not stopped here.
nlohmann::json ObjectIn(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return o;
    ADD_FAILURE() << "no " << name << " in the dump";
    return {};
}

nlohmann::json FieldsOf(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return c["fields"];
    ADD_FAILURE() << "no " << type;
    return {};
}

}  // namespace

// The app plays the Lobby's coin script, then starts again on the same data folder: the
// balance and the paid lock are as the first run left them, and the freed book can be taken.
TEST(LobbyScriptRun, CoinsAndAPaidLockOutliveTheApp) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path dir = fs::path(testing::TempDir()) / ("economy-lobby-script-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The command goes through a shell, so the scene name with its space and the paths are quoted.
    const std::string app = std::string(SV_APP_PATH) + " --headless --mute --scene 'Lobby Scene' --assets '" +
                            SV_TEST_DIR + "/../assets' --data-dir '" + (dir / "data").string() + "'";
    const std::string first = app + " --input '" + SV_TEST_DIR +
                              "/game/economy/lobby_coins.txt' --dump-state '" +
                              (dir / "first.json").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(first.c_str()), 0) << first;
    {
        // The enclosing block closes this store before the second run opens the same folder.
        auto store = SettingsStore::Open(dir / "data");
        // 100 starter coins plus 20 collected less 60 for the book's lock leaves 60, the same
        // number the second run must show in Coin Count.
        EXPECT_EQ(store->GetInt(StoreKeys::CurrentCoinAmount), 100 + 20 - 60);
        EXPECT_EQ(store->GetInt("Lobby Book Lock"), 1);
        EXPECT_EQ(store->GetInt("Lobby Balloon Lock"), 0);
    }
    std::ifstream firstIn(dir / "first.json");
    // With exceptions turned off, a missing or broken dump gives a discarded value instead of
    // throwing.
    const nlohmann::json before = nlohmann::json::parse(firstIn, nullptr, false);
    const auto book = ObjectIn(before, "Green Book")["position"];
    EXPECT_LT(book[1].get<double>(), -2.5) << "the freed book was carried down to the floor";

    const std::string second =
        app + " --frames 30 --dump-state '" + (dir / "second.json").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(second.c_str()), 0) << second;
    std::ifstream secondIn(dir / "second.json");
    const nlohmann::json after = nlohmann::json::parse(secondIn, nullptr, false);
    EXPECT_FALSE(ObjectIn(after, "Lobby Book Lock")["activeSelf"].get<bool>());
    EXPECT_TRUE(ObjectIn(after, "Lobby Balloon Lock")["activeSelf"].get<bool>());
    EXPECT_EQ(FieldsOf(ObjectIn(after, "Coin Count"), "UiText")["text"], "60");
    EXPECT_EQ(FieldsOf(ObjectIn(after, "Green Book"), "Interactable")["isAllowToDrag"], true);
    EXPECT_EQ(FieldsOf(ObjectIn(after, "Yellow Balloon"), "Interactable")["isAllowToDrag"], false);
    fs::remove_all(dir);
}

}  // namespace sv::economy_test
