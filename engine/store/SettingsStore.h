#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sv {

// The kind of value a settings-store key holds.
enum class SettingsKind { Int, Float, String };

// One key of the settings store with its value; only the value field of its kind is meaningful.
struct SettingsEntry {
    std::string key;
    SettingsKind kind = SettingsKind::Int;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

// The persistent key-value store of integers, floats and strings by text key. Each change is
// written through at once. A key that is missing, or holds a value of another kind, reads the
// default of the asked kind: 0, 0.0 or the empty string. Writing a key replaces its value and
// its kind. Used from one thread; several processes may share one file.
class SettingsStore {
public:
    // The file name of the store inside a data directory.
    static constexpr const char* kFileName = "settings.db";

    // The store in `dataDir`/settings.db (DefaultDataDir() when `dataDir` is empty). Never
    // fails: a damaged file is moved aside and a fresh one started, and when no file can be
    // used at all the store lives in memory for this run; the log says which.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDir = {});
    // The store in the file `file` (its directory is created when missing); as Open.
    static std::unique_ptr<SettingsStore> OpenFile(const std::filesystem::path& file);
    // A store in memory only, gone when destroyed (for tests).
    static std::unique_ptr<SettingsStore> InMemory();
    // $XDG_DATA_HOME/sirenville, else ~/.local/share/sirenville.
    static std::filesystem::path DefaultDataDir();

    // The game's store; never null: with none set, a store whose reads give the defaults and
    // whose writes are dropped with one log line each.
    static SettingsStore* current();
    // Makes `store` the game's store (null: none). The caller keeps ownership.
    static void SetCurrent(SettingsStore* store);

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The integer at `key`; 0 when missing.
    int GetInt(std::string_view key) const;
    // The float at `key`; 0.0 when missing.
    float GetFloat(std::string_view key) const;
    // The string at `key`; empty when missing.
    std::string GetString(std::string_view key) const;
    // Writes `value` at `key` at once; false (and a log line) when it could not be written.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    // True when `key` holds a value of any kind.
    bool HasKey(std::string_view key) const;
    // Removes `key` (nothing happens when it is missing); false when the removal failed.
    bool DeleteKey(std::string_view key);
    // Removes every key; false when the removal failed.
    bool DeleteAll();
    // Every key with its kind and value, in ascending byte order of the keys.
    std::vector<SettingsEntry> Entries() const;

    // The file the store lives in; empty when it lives in memory or is the detached stand-in.
    const std::filesystem::path& path() const { return path_; }
    // False only for the stand-in that current() returns when no store is set.
    bool attached() const { return db_ != nullptr; }

private:
    enum Statement { kGet, kHas, kUpsert, kDelete, kDeleteAll, kList, kStatementCount };

    SettingsStore() = default;
    static std::unique_ptr<SettingsStore> OpenFallbackInMemory();
    // Takes `db` when its statements can be prepared; otherwise the caller still owns it.
    bool Attach(sqlite3* db);
    bool Upsert(std::string_view key, const char* kind, int bindKind, int64_t i, double f,
                std::string_view s);
    bool RunWrite(Statement which, std::string_view key, const char* what);
    sqlite3_stmt* Bound(Statement which, std::string_view key) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[kStatementCount] = {};
    std::filesystem::path path_;
};

}  // namespace sv
