#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/store/ScratchDir.h"

namespace sv {
namespace {

// The result of SQLite's own full check of the file, through a connection of its own.
std::string IntegrityCheck(const std::filesystem::path& p) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else
            result = sqlite3_errmsg(db);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

// Writes "counter", "last" and a filler key for ever, counting on from what the store holds,
// and sends each counter value down `fd` once its writes have returned. The fillers, of many
// sizes, keep the table growing and splitting pages, so that a kill can land inside a change
// that touches several pages at once.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int fd) {
    Log::SetEcho(false);
    auto s = SettingsStore::OpenFile(file);
    int next = s->GetInt("counter");
    for (int n = 0; n < 1000000; ++n) {
        ++next;
        if (!s->SetInt("counter", next) || !s->SetString("last", std::to_string(next))) _exit(3);
        if (!s->SetString("filler" + std::to_string(next % 400), std::string(40 + next * 37 % 900, 'f')))
            _exit(3);
        if (write(fd, &next, sizeof next) != sizeof next) _exit(4);
    }
    _exit(5);
}

// Reads one confirmed value; false at the end of the pipe.
bool ReadConfirmation(int fd, int& value) {
    int v = 0;
    if (read(fd, &v, sizeof v) != sizeof v) return false;  // writes of an int to a pipe are atomic
    value = v;
    return true;
}

TEST(SettingsStoreCrash, AWriterKilledAtAnyMomentLeavesAnIntactStoreWithEveryConfirmedWrite) {
    Log::SetEcho(false);
    ScratchDir dir;
    const auto file = dir / "settings.db";
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> confirmationsBeforeKill(1, 300);
    std::uniform_int_distribution<int> extraMicroseconds(0, 400);
    int confirmed = 0, previousCounter = 0;
    constexpr int kKills = 25;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(file, fds[1]);
        }
        close(fds[1]);
        // Let it run for a while, then kill it somewhere inside whatever it is doing.
        for (int n = confirmationsBeforeKill(rng); n > 0 && ReadConfirmation(fds[0], confirmed); --n) {
        }
        usleep(static_cast<useconds_t>(extraMicroseconds(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended on its own, status " << status;
        while (ReadConfirmation(fds[0], confirmed)) {
        }
        close(fds[0]);

        ASSERT_EQ(IntegrityCheck(file), "ok");
        Log::Clear();
        auto s = SettingsStore::OpenFile(file);
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0];  // not taken for damaged
        const int counter = s->GetInt("counter");
        // At most the one write that was under way when the kill came may have landed unreported.
        EXPECT_GE(counter, confirmed);
        EXPECT_LE(counter, confirmed + 1);
        EXPECT_GT(counter, previousCounter);
        const std::string last = s->GetString("last");
        EXPECT_TRUE(last == std::to_string(counter) || last == std::to_string(counter - 1)) << last;
        previousCounter = counter;
    }
}

}  // namespace
}  // namespace sv
