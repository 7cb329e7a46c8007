/*
 * Exercises the settings store through its public calls and checks the results against the log,
 * the path it reports and the bytes on disk. Tests that need a file open it through the fixture's
 * scratch directory; damage and foreign locks are produced with plain file writes or a separate
 * SQLite connection, so the store meets them as it would at a real start. The log is shared by the
 * whole process, which is why exact line counts hold only after a clear. The current-store pointer
 * and the environment variables are process-wide too, and the tests that touch them must leave
 * them usable for the next one.
 */
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/Log.h"
#include "tests/engine/store/ScratchDir.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so `dir` is constructed anew every time
// and is destroyed after the test body's own stores have closed.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Several tests demand an empty log or exactly one line. Without the clear, lines left by an
    // earlier test in the same process would break those counts.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    // Only names the path. Nothing exists there until a store or a raw connection opens it, so a
    // test can decide what the store will find.
    fs::path file() const { return dir / SettingsStore::kFileName; }

    ScratchDir dir;
};

// Binary mode keeps the bytes exact, which the damage test needs for its before-and-after
// comparison. A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// By default the old content is cut away first, so the file ends up holding exactly `bytes`, even
// when it was longer before.
void WriteFile(const fs::path& p, const std::string& bytes, std::ios::openmode extra = std::ios::trunc) {
    std::ofstream out(p, std::ios::binary | std::ios::out | extra);
    out << bytes;
}

// Runs `sql` on the file with a connection of its own, outside the store.
void RawExec(const fs::path& p, const char* sql) {
    // sqlite3_open creates a missing file, which lets a test start from a database the store never
    // touched. The ASSERT leaves only this helper, not the calling test, so a caller goes on after
    // a failed open.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Runs the same checks on both kinds of store, since callers must not be able to tell them apart
// by the values they read. The kind is part of what a key holds: reading it as another kind gives
// that kind's default and logs nothing.
TEST_F(SettingsStoreTest, EachKindRoundTripsAndAKeyReadsOnlyAsTheKindItHolds) {
    for (bool onFile : {false, true}) {
        SCOPED_TRACE(onFile ? "file store" : "in-memory store");
        auto s = onFile ? SettingsStore::OpenFile(file()) : SettingsStore::InMemory();
        ASSERT_TRUE(s->attached());
        // Quotes and SQL in keys and values are data, nothing else.
        const std::string sneaky = "x'); DROP TABLE settings; --";
        // The extremes of int and a small negative float are included because a value narrowed or
        // rounded on its way through the database would come back changed here.
        EXPECT_TRUE(s->SetInt("CurrentCoinAmount", 120));
        EXPECT_TRUE(s->SetInt("min", INT_MIN));
        EXPECT_TRUE(s->SetInt("max", INT_MAX));
        EXPECT_TRUE(s->SetFloat("liquid", 0.1f));
        EXPECT_TRUE(s->SetFloat("neg", -3.75e-5f));
        EXPECT_TRUE(s->SetString(sneaky, sneaky));
        EXPECT_TRUE(s->SetString("unicode", "Feuerwache \xE2\x9C\x93"));
        EXPECT_TRUE(s->SetString("", "empty key"));
        EXPECT_TRUE(s->SetString("blank", ""));

        EXPECT_EQ(s->GetInt("CurrentCoinAmount"), 120);
        EXPECT_EQ(s->GetInt("min"), INT_MIN);
        EXPECT_EQ(s->GetInt("max"), INT_MAX);
        EXPECT_EQ(s->GetFloat("liquid"), 0.1f);  // exact: a float survives the trip through a double
        EXPECT_EQ(s->GetFloat("neg"), -3.75e-5f);
        EXPECT_EQ(s->GetString(sneaky), sneaky);
        EXPECT_EQ(s->GetString("unicode"), "Feuerwache \xE2\x9C\x93");
        EXPECT_EQ(s->GetString(""), "empty key");
        EXPECT_TRUE(s->HasKey("blank"));
        EXPECT_EQ(s->GetString("blank"), "");

        // Another kind reads the default; writing replaces value and kind.
        EXPECT_EQ(s->GetFloat("CurrentCoinAmount"), 0.f);
        EXPECT_EQ(s->GetString("CurrentCoinAmount"), "");
        EXPECT_EQ(s->GetInt("liquid"), 0);
        // Moves the key from Int 120 to Float 2.5. GetInt must then read 0: neither the old 120
        // nor a converted 2 may show through, as a key holds one value of one kind at a time.
        EXPECT_TRUE(s->SetFloat("CurrentCoinAmount", 2.5f));
        EXPECT_EQ(s->GetInt("CurrentCoinAmount"), 0);
        EXPECT_EQ(s->GetFloat("CurrentCoinAmount"), 2.5f);
        EXPECT_TRUE(Log::Lines().empty());
    }
}

// A missing key is no error: reads give the default, and deleting it still reports success. HasKey
// is the way to tell a stored 0 from an absent key.
TEST_F(SettingsStoreTest, MissingKeysReadDefaultsAndDeletesRemoveOnlyWhatTheyName) {
    auto s = SettingsStore::InMemory();
    EXPECT_EQ(s->GetInt("isAcOn"), 0);
    EXPECT_EQ(s->GetFloat("isAcOn"), 0.f);
    EXPECT_EQ(s->GetString("isAcOn"), "");
    EXPECT_FALSE(s->HasKey("isAcOn"));

    s->SetInt("isAcOn", 1);
    // Shares its beginning with "isAcOn", so a delete that matched by prefix would take this key
    // along and fail the check below.
    s->SetInt("isAcOnX", 1);
    s->SetString("Consent", "1");
    EXPECT_TRUE(s->HasKey("isAcOn"));
    EXPECT_FALSE(s->HasKey("isacon"));  // keys are case-sensitive
    EXPECT_TRUE(s->DeleteKey("isAcOn"));
    EXPECT_TRUE(s->DeleteKey("isAcOn"));  // already gone: nothing happens
    EXPECT_FALSE(s->HasKey("isAcOn"));
    EXPECT_EQ(s->GetInt("isAcOn"), 0);
    EXPECT_EQ(s->GetInt("isAcOnX"), 1);
    EXPECT_TRUE(s->DeleteAll());
    EXPECT_TRUE(s->Entries().empty());
    EXPECT_FALSE(s->HasKey("Consent"));
    EXPECT_TRUE(s->SetInt("Consent", 1));  // still usable after clearing
    EXPECT_EQ(s->GetInt("Consent"), 1);
}

TEST_F(SettingsStoreTest, AFileStoreKeepsEverythingAcrossCloseAndReopenAndListsItInKeyOrder) {
    const fs::path nested = dir / "a" / "b";  // a missing data directory is made
    {
        // The inner scope matters: this store is destroyed at its end, so what the second one
        // reads must have come from the file and not from a connection still open.
        auto s = SettingsStore::Open(nested);
        EXPECT_EQ(s->path(), nested / "settings.db");
        s->SetInt("StarterCoinGiven", 1);
        s->SetInt("CurrentCoinAmount", 40);
        s->SetFloat("Glass_Liquid", 0.625f);
        s->SetString("Firefighter_1DressIndex", "two");
        s->SetInt("gone", 5);
        s->DeleteKey("gone");
        s->SetInt("CurrentCoinAmount", 35);
    }
    auto s = SettingsStore::Open(nested);
    ASSERT_EQ(s->path(), nested / "settings.db");
    // Five different keys were written and one deleted, which leaves four; the second write to
    // CurrentCoinAmount replaces 40 with 35 and adds no entry. The order is that of the keys (C,
    // F, G, S), not that of the writes, in which StarterCoinGiven came first.
    const std::vector<SettingsEntry> entries = s->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "CurrentCoinAmount");
    EXPECT_EQ(entries[0].kind, SettingsKind::Int);
    EXPECT_EQ(entries[0].intValue, 35);
    EXPECT_EQ(entries[1].key, "Firefighter_1DressIndex");
    EXPECT_EQ(entries[1].kind, SettingsKind::String);
    EXPECT_EQ(entries[1].stringValue, "two");
    EXPECT_EQ(entries[2].key, "Glass_Liquid");
    EXPECT_EQ(entries[2].kind, SettingsKind::Float);
    EXPECT_EQ(entries[2].floatValue, 0.625f);
    EXPECT_EQ(entries[3].key, "StarterCoinGiven");
    EXPECT_EQ(entries[3].intValue, 1);
    EXPECT_FALSE(s->HasKey("gone"));
    EXPECT_TRUE(Log::Lines().empty());
}

// Changes variables of the whole process, so the old values are put back at the end; later code in
// this process would otherwise look under the made-up home directory.
TEST_F(SettingsStoreTest, TheDataDirectoryComesFromTheEnvironment) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copies are needed because the pointers from getenv may stop being valid once setenv changes
    // the variable. Afterwards the old pointers serve only as a null test, which tells a variable
    // that was unset from one that was set.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    struct Case {
        const char* xdg;  // null: unset
        fs::path expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/sirenville"},
        {"relative/data", "/home/kid/.local/share/sirenville"},  // relative values are ignored
        {nullptr, "/home/kid/.local/share/sirenville"},
    };
    // Has to come before the loop: the second and third case fall back to a path below HOME.
    setenv("HOME", "/home/kid", 1);
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(SettingsStore::DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    // Open() without a directory lands there.
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    // The store is a temporary that is gone at the end of the statement, before the variables are
    // restored.
    EXPECT_EQ(SettingsStore::Open()->path(), dir / "sirenville" / "settings.db");
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

// Each case prepares a file the store must refuse, for a different reason. The promise is the same
// for all: the old file survives byte for byte under another name, one log line says why and
// where, and a working empty store takes the original path.
TEST_F(SettingsStoreTest, ADamagedFileIsMovedAsideWithALogLineAndPlayGoesOnWithAFreshStore) {
    const std::string garbage(5000, '\x5a');
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"garbage", [&](const fs::path& p) { WriteFile(p, garbage); }, "file is not a database"},
        {"another program's database",
         [](const fs::path& p) { RawExec(p, "CREATE TABLE scores (player TEXT, points INTEGER)"); },
         "not a settings store"},
        {"a later schema version",
         [](const fs::path& p) {
             // The temporary store closes at the end of this statement, so the raw connection on
             // the next line changes a file that no store has open.
             SettingsStore::OpenFile(p)->SetInt("a", 1);
             RawExec(p, "PRAGMA user_version = 7");
         },
         "unknown schema version 7"},
        {"a torn page",
         [](const fs::path& p) {
             {
                 // 400 values of 40 characters make 16,000 bytes before keys and overhead, enough
                 // to pass the size check of 3 x 4096 = 12,288 bytes below.
                 auto s = SettingsStore::OpenFile(p);
                 for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(40, 'v'));
             }  // the last close folds the log into the file
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 3u * 4096);
             // Overwrites bytes 4196 to 8191 and leaves the first 4096 alone. The start of the
             // file, with SQLite's header, stays valid, so looking at the header is not enough to
             // notice this damage.
             std::fill(bytes.begin() + 4096 + 100, bytes.begin() + 2 * 4096, '\x7f');
             WriteFile(p, bytes);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory for each case keeps the files moved aside by earlier cases out of the count
        // below, which must be exactly one.
        ScratchDir here;
        const fs::path p = here / "settings.db";
        c.damage(p);
        // Has to be read before the store opens the file, since it is the reference for showing
        // that the open changed nothing before the move.
        const std::string damagedBytes = ReadFile(p);
        Log::Clear();

        auto s = SettingsStore::OpenFile(p);
        ASSERT_TRUE(s->attached());
        EXPECT_EQ(s->path(), p);
        EXPECT_TRUE(s->Entries().empty());
        EXPECT_TRUE(s->SetInt("CurrentCoinAmount", 7));

        // The moved file's name has a suffix the test cannot predict, so it is found by its
        // prefix. SQLite's -wal and -shm companions may be moved along with it and are not counted
        // as databases.
        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(here.path())) {
            const std::string n = e.path().filename().string();
            if (n.rfind("settings.db.damaged-", 0) == 0 && !n.ends_with("-wal") && !n.ends_with("-shm"))
                aside.push_back(e.path());
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadFile(aside[0]) == damagedBytes) << "the file was changed before it was moved aside";
        ASSERT_EQ(Log::Lines().size(), 1u);
        const std::string& line = Log::Lines()[0];
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        EXPECT_EQ(line.rfind("Settings store: " + p.string() + " is damaged (", 0), 0u) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with("moved it to " + aside[0].string() + " and started a fresh store"))
            << line;

        // The fresh file is a healthy store from now on.
        s.reset();
        // Drops the line about the damage, so the empty log below speaks for the second open
        // alone. The store was closed just before, so the 7 has to come from the fresh file.
        Log::Clear();
        EXPECT_EQ(SettingsStore::OpenFile(p)->GetInt("CurrentCoinAmount"), 7);
        EXPECT_TRUE(Log::Lines().empty());
    }
}

// A directory cannot be made below a plain file, so the open has no place for its database. An
// empty path() is how a caller can tell that settings will not outlive the process.
TEST_F(SettingsStoreTest, WhenNoFileCanBeUsedTheStoreLivesInMemory) {
    WriteFile(dir / "plain", "a file where a directory should be");
    auto s = SettingsStore::Open(dir / "plain" / "sub");
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("keeping settings in memory"), std::string::npos) << Log::Lines()[0];
    EXPECT_TRUE(s->path().empty());
    EXPECT_TRUE(s->SetInt("isAcOn", 1));
    EXPECT_EQ(s->GetInt("isAcOn"), 1);
}

TEST_F(SettingsStoreTest, AFileLockedByAnotherProgramFallsBackToMemory) {
    // Another program holds an exclusive lock on the file for the whole start.
    sqlite3* holder = nullptr;
    // This open also creates the file. The transaction below is never committed, so the lock is
    // held until the holder is closed, after the store has made its choice.
    ASSERT_EQ(sqlite3_open(file().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE t (x); BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // (How long the open waits for the lock, 250 ms against the writes' 5 s, is a figure for
    // the benchmarks, not for a test.)
    auto s = SettingsStore::OpenFile(file());
    // Closing rolls back the open transaction and frees the lock. The store has already fallen
    // back by then and keeps its empty path.
    sqlite3_close(holder);
    EXPECT_TRUE(s->path().empty());
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("locked"), std::string::npos) << Log::Lines()[0];
}

// The stores take turns, a writing on even i and b on odd i, so each must notice changes made
// through the other's connection. A value cached from an earlier read would show up as a stale
// "turn".
TEST_F(SettingsStoreTest, TwoStoresOnOneFileSeeEachOthersWritesAtOnce) {
    auto a = SettingsStore::OpenFile(file());
    auto b = SettingsStore::OpenFile(file());
    for (int i = 0; i < 50; ++i) {
        SettingsStore& writer = i % 2 ? *b : *a;
        SettingsStore& reader = i % 2 ? *a : *b;
        ASSERT_TRUE(writer.SetInt("turn", i));
        ASSERT_TRUE(writer.SetString("by" + std::to_string(i), i % 2 ? "b" : "a"));
        EXPECT_EQ(reader.GetInt("turn"), i);
        EXPECT_EQ(reader.GetString("by" + std::to_string(i)), i % 2 ? "b" : "a");
    }
    // "turn" is overwritten each time and counts once; with the 50 "by" keys that makes 51.
    EXPECT_EQ(a->Entries().size(), 51u);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SettingsStoreTest, TwoProcessesWritingAtOnceBothLandEveryWrite) {
    constexpr int kWrites = 400;
    // Returns the number of failed writes and wrong reads, because a failed EXPECT in the child
    // would not reach the parent's test result. The store is opened inside, after the fork, as an
    // SQLite connection must not be carried over into a child process.
    auto writeAll = [&](const char* who) {
        auto s = SettingsStore::OpenFile(file());
        int failed = 0;
        for (int i = 0; i < kWrites; ++i) {
            failed += !s->SetInt(std::string(who) + std::to_string(i), i);
            failed += s->GetInt(std::string(who) + std::to_string(i)) != i;
        }
        return failed;
    };
    // The returned store is dropped at once, so no connection is open when the process forks.
    SettingsStore::OpenFile(file());  // both start from an existing store
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit ends the child without running destructors or the rest of the test program, which
    // belong to the parent. The exit code is its only report.
    if (child == 0) _exit(writeAll("child") == 0 ? 0 : 1);
    EXPECT_EQ(writeAll("parent"), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's writes failed";

    auto s = SettingsStore::OpenFile(file());
    EXPECT_EQ(s->Entries().size(), 2u * kWrites);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(s->GetInt("child" + std::to_string(i)), i);
        EXPECT_EQ(s->GetInt("parent" + std::to_string(i)), i);
    }
    EXPECT_TRUE(Log::Lines().empty());
}

// With no store set, current() still returns a usable object, so callers need no null check. Its
// reads give defaults, and a write returns false and logs the key that was lost.
TEST_F(SettingsStoreTest, TheCurrentStoreFallsBackToDefaultsAndDropsWritesWhenNoneIsSet) {
    SettingsStore::SetCurrent(nullptr);
    SettingsStore* none = SettingsStore::current();
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->attached());
    EXPECT_FALSE(none->SetInt("CurrentCoinAmount", 9));
    EXPECT_EQ(none->GetInt("CurrentCoinAmount"), 0);
    EXPECT_FALSE(none->HasKey("CurrentCoinAmount"));
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{
                                "Settings store: none is set; dropped the write of \"CurrentCoinAmount\""});

    {
        auto s = SettingsStore::InMemory();
        // Passes a raw pointer while `s` keeps ownership. When the scope ends, the store's
        // destruction must also clear the current one, or current() would dangle.
        SettingsStore::SetCurrent(s.get());
        EXPECT_EQ(SettingsStore::current(), s.get());
        SettingsStore::current()->SetInt("CurrentCoinAmount", 9);
        EXPECT_EQ(s->GetInt("CurrentCoinAmount"), 9);
    }
    // A destroyed store is no longer current.
    EXPECT_EQ(SettingsStore::current(), none);
}

}  // namespace
}  // namespace sv
