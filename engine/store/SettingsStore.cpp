#include "engine/store/SettingsStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>

#include "engine/core/Log.h"

namespace sv {

namespace {

constexpr int kSchemaVersion = 1;
// Another game process holds the write lock only for the length of one upsert, so a few
// seconds is far more than any honest wait; past that the write is given up and logged.
constexpr int kBusyTimeoutMs = 5000;
// Opening waits far less: a file locked for longer than another game's upsert at start is
// held by something else (a tool, a hung process), and the game should not sit on a black
// screen for the whole write timeout before it goes on in memory.
constexpr int kOpenBusyTimeoutMs = 250;

// WITHOUT ROWID: the table is looked up by key only, so the key's own b-tree is the table.
// `value` has no declared type, so SQLite keeps each value's storage class as written.
constexpr const char* kCreateSchema =
    "CREATE TABLE settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
    " value"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

// Indexed by SettingsStore::Statement.
constexpr const char* kStatementSql[] = {
    "SELECT kind, value FROM settings WHERE key = ?1",
    "SELECT 1 FROM settings WHERE key = ?1",
    ("INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
     " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
    "DELETE FROM settings WHERE key = ?1",
    "DELETE FROM settings",
    "SELECT key, kind, value FROM settings ORDER BY key",
};

constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";

SettingsStore*& CurrentStore() {
    static SettingsStore* store = nullptr;
    return store;
}

// A statement left stepped holds a read snapshot (and so blocks checkpoints), so each use
// resets it on the way out.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() { sqlite3_reset(statement); }
};

std::string Quoted(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 2);
    out.append(1, '"').append(key).append(1, '"');
    return out;
}

// Why a database file cannot be used: a damaged file is moved aside and replaced; any
// other trouble (a lock held too long, a full disk) leaves the file alone, since it may be
// perfectly healthy, and the run goes on in memory.
enum class Problem { None, Damaged, Unusable };

struct Connection {
    sqlite3* db = nullptr;
    Problem problem = Problem::None;
    std::string reason;
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs every statement of `sql`; the first column of the first row returned lands in
// `firstValue` when asked for.
int Exec(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    while (sql && *sql) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, &tail);
        if (rc != SQLITE_OK) return rc;
        if (!st) break;  // only whitespace or comments were left
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (firstValue) {
                const unsigned char* text = sqlite3_column_text(st, 0);
                *firstValue = text ? reinterpret_cast<const char*>(text) : "";
                firstValue = nullptr;
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return rc;
        sql = tail;
    }
    return SQLITE_OK;
}

Connection Fail(Connection c, int rc, const std::string& what) {
    c.problem = IsDamage(rc) ? Problem::Damaged : Problem::Unusable;
    c.reason = what + ": " + (c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc));
    return c;
}

Connection Damaged(Connection c, std::string reason) {
    c.problem = Problem::Damaged;
    c.reason = std::move(reason);
    return c;
}

// What the file holds, found by reading only: a file that turns out not to be ours is moved
// aside exactly as it was found.
enum class Contents { Fresh, Ours, Foreign };

int Inspect(sqlite3* db, Contents& contents, std::string& why) {
    std::string version, objects;
    int rc = Exec(db, "PRAGMA user_version", &version);
    if (rc == SQLITE_OK) rc = Exec(db, "SELECT count(*) FROM sqlite_schema", &objects);
    if (rc != SQLITE_OK) return rc;
    if (version == "0" && objects == "0") {
        contents = Contents::Fresh;
        return SQLITE_OK;
    }
    contents = Contents::Foreign;
    if (version != "0" && version != std::to_string(kSchemaVersion)) {
        why = "unknown schema version " + version;
        return SQLITE_OK;
    }
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('settings') ORDER BY cid", -1, &st,
                            nullptr);
    if (rc != SQLITE_OK) return rc;
    std::string columns;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        columns += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        columns += sqlite3_column_int(st, 1) ? "* " : " ";
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return rc;
    if (columns == "key* kind value " && version == std::to_string(kSchemaVersion))
        contents = Contents::Ours;
    else
        why = "not a settings store";
    return SQLITE_OK;
}

Connection Connect(const std::string& file) {
    Connection c;
    int rc = sqlite3_open_v2(file.c_str(), &c.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // An existing file that cannot even be opened (no permission, a directory) is as lost
        // to the game as a damaged one.
        std::error_code ec;
        const bool exists = std::filesystem::exists(file, ec);
        c = Fail(std::move(c), rc, "cannot open");
        if (exists) c.problem = Problem::Damaged;
        return c;
    }
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, kOpenBusyTimeoutMs);
    if (sqlite3_db_readonly(c.db, "main") == 1) {
        c.problem = Problem::Unusable;
        c.reason = "the file is read-only";
        return c;
    }
    std::string integrity;
    rc = Exec(c.db, "PRAGMA integrity_check", &integrity);
    if (rc != SQLITE_OK) return Fail(std::move(c), rc, "cannot read");
    if (integrity != "ok") return Damaged(std::move(c), "integrity check failed: " + integrity);
    Contents contents = Contents::Foreign;
    std::string why;
    rc = Inspect(c.db, contents, why);
    if (rc != SQLITE_OK) return Fail(std::move(c), rc, "cannot read the schema");
    if (contents == Contents::Foreign) return Damaged(std::move(c), why);

    // WAL lets readers and the writer of another process go on at once, and with synchronous
    // NORMAL a commit is one append to the log without a flush: a killed process loses
    // nothing it committed, only a power cut may lose the last few changes.
    rc = Exec(c.db, "PRAGMA journal_mode = WAL");
    if (rc == SQLITE_OK) rc = Exec(c.db, "PRAGMA synchronous = NORMAL");
    if (rc != SQLITE_OK) return Fail(std::move(c), rc, "cannot set up");
    if (contents == Contents::Ours) {
        sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
        return c;
    }

    // Under the write lock, so that two processes starting on one new file make it once.
    rc = Exec(c.db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = Inspect(c.db, contents, why);
    if (rc == SQLITE_OK && contents == Contents::Fresh) rc = Exec(c.db, kCreateSchema);
    if (rc == SQLITE_OK) rc = Exec(c.db, "COMMIT");
    if (rc != SQLITE_OK) {
        Exec(c.db, "ROLLBACK");
        return Fail(std::move(c), rc, "cannot create the schema");
    }
    if (contents == Contents::Foreign) return Damaged(std::move(c), why);
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    return c;
}

std::string UtcStamp() {
    // The platform edge, not game logic: the stamp only names a file for a person to find.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Renames the damaged file (and its write-ahead log and index) to a free name beside it.
// Returns the new name, or empty when the file could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    const std::string base = file.string() + ".damaged-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A log left behind would be replayed into the fresh database, so it goes too, one way
    // or the other.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = file.string() + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, target + suffix, ec);
        if (ec) fs::remove(side, ec);
    }
    return target;
}

void Close(sqlite3* db) {
    if (db) sqlite3_close_v2(db);
}

const char* KindName(SettingsKind kind) {
    switch (kind) {
        case SettingsKind::Int:
            return kKindInt;
        case SettingsKind::Float:
            return kKindFloat;
        case SettingsKind::String:
            return kKindString;
    }
    return kKindInt;
}

bool KindIs(sqlite3_stmt* st, int column, SettingsKind kind) {
    const unsigned char* text = sqlite3_column_text(st, column);
    return text && std::strcmp(reinterpret_cast<const char*>(text), KindName(kind)) == 0;
}

}  // namespace

std::filesystem::path SettingsStore::DefaultDataDir() {
    // Relative values of XDG_DATA_HOME are to be ignored, as if it were unset.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "sirenville";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !*home) return {};
    return std::filesystem::path(home) / ".local" / "share" / "sirenville";
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& dataDir) {
    const std::filesystem::path dir = dataDir.empty() ? DefaultDataDir() : dataDir;
    if (dir.empty()) {
        Log::Write("Settings store: no data directory (HOME is not set); keeping settings in memory");
        return OpenFallbackInMemory();
    }
    return OpenFile(dir / kFileName);
}

std::unique_ptr<SettingsStore> SettingsStore::OpenFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Write("Settings store: cannot create " + file.parent_path().string() + " (" + ec.message() +
                   "); keeping settings in memory");
        return OpenFallbackInMemory();
    }
    Connection c = Connect(file.string());
    if (c.problem == Problem::Damaged) {
        Close(c.db);
        std::string error;
        const std::filesystem::path aside = MoveAside(file, error);
        if (aside.empty()) {
            Log::Write("Settings store: " + file.string() + " is damaged (" + c.reason +
                       ") and cannot be moved aside (" + error + "); keeping settings in memory");
            return OpenFallbackInMemory();
        }
        Log::Write("Settings store: " + file.string() + " is damaged (" + c.reason + "); moved it to " +
                   aside.string() + " and started a fresh store");
        c = Connect(file.string());
    }
    if (c.problem != Problem::None) {
        Close(c.db);
        Log::Write("Settings store: cannot use " + file.string() + " (" + c.reason +
                   "); keeping settings in memory");
        return OpenFallbackInMemory();
    }
    std::unique_ptr<SettingsStore> store(new SettingsStore);
    if (!store->Attach(c.db)) {
        Log::Write("Settings store: cannot use " + file.string() + " (" + sqlite3_errmsg(c.db) +
                   "); keeping settings in memory");
        Close(c.db);
        return OpenFallbackInMemory();
    }
    store->path_ = file;
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    std::unique_ptr<SettingsStore> store(new SettingsStore);
    Connection c = Connect(":memory:");
    if (c.problem != Problem::None) {
        Close(c.db);
    } else if (store->Attach(c.db)) {
        return store;
    } else {
        c.reason = sqlite3_errmsg(c.db);
        Close(c.db);
    }
    Log::Write("Settings store: cannot make an in-memory store (" + c.reason + ")");
    return store;  // detached: reads give defaults, writes are dropped with a log line
}

std::unique_ptr<SettingsStore> SettingsStore::OpenFallbackInMemory() {
    return InMemory();
}

bool SettingsStore::Attach(sqlite3* db) {
    static_assert(std::size(kStatementSql) == kStatementCount, "one statement text per Statement");
    for (int i = 0; i < kStatementCount; ++i) {
        if (sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                               nullptr) != SQLITE_OK) {
            for (sqlite3_stmt*& st : statements_) {
                sqlite3_finalize(st);
                st = nullptr;
            }
            return false;
        }
    }
    db_ = db;
    return true;
}

SettingsStore::~SettingsStore() {
    if (CurrentStore() == this) CurrentStore() = nullptr;
    for (sqlite3_stmt* st : statements_) sqlite3_finalize(st);
    Close(db_);
}

SettingsStore* SettingsStore::current() {
    static SettingsStore detached;
    SettingsStore* store = CurrentStore();
    return store ? store : &detached;
}

void SettingsStore::SetCurrent(SettingsStore* store) {
    CurrentStore() = store;
}

sqlite3_stmt* SettingsStore::Bound(Statement which, std::string_view key) const {
    sqlite3_stmt* st = statements_[which];
    // A null pointer would bind SQL NULL, which is no key at all; the empty key is a key.
    const char* text = key.data() ? key.data() : "";
    sqlite3_bind_text(st, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
    return st;
}

int SettingsStore::GetInt(std::string_view key) const {
    if (!db_) return 0;
    sqlite3_stmt* st = Bound(kGet, key);
    ResetOnExit reset{st};
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW && KindIs(st, 0, SettingsKind::Int))
        return static_cast<int>(sqlite3_column_int64(st, 1));
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Write("Settings store: cannot read " + Quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
    return 0;
}

float SettingsStore::GetFloat(std::string_view key) const {
    if (!db_) return 0.f;
    sqlite3_stmt* st = Bound(kGet, key);
    ResetOnExit reset{st};
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW && KindIs(st, 0, SettingsKind::Float))
        return static_cast<float>(sqlite3_column_double(st, 1));
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Write("Settings store: cannot read " + Quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
    return 0.f;
}

std::string SettingsStore::GetString(std::string_view key) const {
    if (!db_) return {};
    sqlite3_stmt* st = Bound(kGet, key);
    ResetOnExit reset{st};
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW && KindIs(st, 0, SettingsKind::String)) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, 1))) : std::string();
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Write("Settings store: cannot read " + Quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
    return {};
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    return Upsert(key, kKindInt, SQLITE_INTEGER, value, 0.0, {});
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    return Upsert(key, kKindFloat, SQLITE_FLOAT, 0, value, {});
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    return Upsert(key, kKindString, SQLITE_TEXT, 0, 0.0, value);
}

bool SettingsStore::Upsert(std::string_view key, const char* kind, int bindKind, int64_t i, double f,
                           std::string_view s) {
    if (!db_) {
        Log::Write("Settings store: none is set; dropped the write of " + Quoted(key));
        return false;
    }
    sqlite3_stmt* st = Bound(kUpsert, key);
    sqlite3_bind_text(st, 2, kind, -1, SQLITE_STATIC);
    if (bindKind == SQLITE_INTEGER)
        sqlite3_bind_int64(st, 3, i);
    else if (bindKind == SQLITE_FLOAT)
        sqlite3_bind_double(st, 3, f);
    else
        sqlite3_bind_text(st, 3, s.data() ? s.data() : "", static_cast<int>(s.size()), SQLITE_STATIC);
    return RunWrite(kUpsert, key, "write");
}

bool SettingsStore::RunWrite(Statement which, std::string_view key, const char* what) {
    sqlite3_stmt* st = statements_[which];
    ResetOnExit reset{st};
    if (sqlite3_step(st) == SQLITE_DONE) return true;
    Log::Write(std::string("Settings store: cannot ") + what + " " + Quoted(key) + " (" +
               sqlite3_errmsg(db_) + ")");
    return false;
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (!db_) return false;
    sqlite3_stmt* st = Bound(kHas, key);
    ResetOnExit reset{st};
    return sqlite3_step(st) == SQLITE_ROW;
}

bool SettingsStore::DeleteKey(std::string_view key) {
    if (!db_) {
        Log::Write("Settings store: none is set; dropped the removal of " + Quoted(key));
        return false;
    }
    Bound(kDelete, key);
    return RunWrite(kDelete, key, "remove");
}

bool SettingsStore::DeleteAll() {
    if (!db_) {
        Log::Write("Settings store: none is set; dropped the removal of every key");
        return false;
    }
    sqlite3_stmt* st = statements_[kDeleteAll];
    ResetOnExit reset{st};
    if (sqlite3_step(st) == SQLITE_DONE) return true;
    Log::Write(std::string("Settings store: cannot remove every key (") + sqlite3_errmsg(db_) + ")");
    return false;
}

std::vector<SettingsEntry> SettingsStore::Entries() const {
    std::vector<SettingsEntry> out;
    if (!db_) return out;
    sqlite3_stmt* st = statements_[kList];
    ResetOnExit reset{st};
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        SettingsEntry e;
        e.key.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                     static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        if (KindIs(st, 1, SettingsKind::Float)) {
            e.kind = SettingsKind::Float;
            e.floatValue = static_cast<float>(sqlite3_column_double(st, 2));
        } else if (KindIs(st, 1, SettingsKind::String)) {
            e.kind = SettingsKind::String;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            if (text) e.stringValue.assign(text, static_cast<size_t>(sqlite3_column_bytes(st, 2)));
        } else {
            e.kind = SettingsKind::Int;
            e.intValue = static_cast<int>(sqlite3_column_int64(st, 2));
        }
        out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE)
        Log::Write(std::string("Settings store: cannot list the keys (") + sqlite3_errmsg(db_) + ")");
    return out;
}

}  // namespace sv
