#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/store/SettingsStore.h"
#include "game/core/StoreKeys.h"

namespace sv::economy_test {

// The app, killed with SIGKILL right after a coin is picked up, has the coin in its store.
// The input script presses the 5-coin pickup, then opens an unlock pop-up, which stands the
// game still (time scale 0) with the pickup's flight half done, and writes a dump; the test
// kills the app as soon as the dump is there.
TEST(EconomyKill, AKillRightAfterAPickupKeepsTheCoins) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("economy-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "pickup.txt";
    const fs::path dump = dir / "after.json";
    std::ofstream(script) << "0.5 down -6 2\n"
                             "0.55 up -6 2\n"
                             "0.6 down 2 1\n"
                             "0.65 up 2 1\n"
                             "0.8 dump "
                          << dump.string() << "\n";
    const std::string fixtures = std::string(SV_TEST_DIR) + "/game/economy/fixtures";
    const std::string data = (dir / "data").string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, STDOUT_FILENO), dup2(devnull, STDERR_FILENO);
        execl(SV_APP_PATH, SV_APP_PATH, "--headless", "--mute", "--assets", fixtures.c_str(), "--scene-file",
              "scenes/shop.json", "--data-dir", data.c_str(), "--input", script.string().c_str(), "--seconds",
              "600", static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(dump) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool dumped = fs::exists(dump);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(dumped) << "the app wrote no dump";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the app ended before it was killed";
    auto store = SettingsStore::Open(data);
    EXPECT_EQ(store->GetInt(StoreKeys::StarterCoinGiven), 1);
    EXPECT_EQ(store->GetInt(StoreKeys::CurrentCoinAmount), 105);
    fs::remove_all(dir);
}

}  // namespace sv::economy_test
