#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace sv {

// Loads content by path (relative to the assets root, e.g. "sprites/cup.svg") once and shares
// it. Each asset kind has a loader; rooms outside engine/assets (animation) register theirs
// with AssetDatabase::RegisterLoader at static initialisation.
class AssetDatabase {
public:
    // Reads the file at `fullPath` (the asset known as `path`); returns null and appends
    // messages to `problems` when it cannot. Messages name no file: the caller adds it.
    using LoaderFn = std::function<std::shared_ptr<const Asset>(
        const std::string& path, const std::string& fullPath, std::vector<std::string>& problems)>;

    explicit AssetDatabase(std::string root);

    // The asset of `kind` at `path`, loading it on first use; null with `problems` filled
    // when it is missing or broken. A failure is remembered too: asking again gives the
    // same messages without reading the file again. While a loader runs, current() is
    // this database, so loaders that need other assets load them here.
    std::shared_ptr<const Asset> Load(AssetKind kind, const std::string& path,
                                      std::vector<std::string>& problems);
    template <class T>
    std::shared_ptr<const T> Load(const std::string& path, std::vector<std::string>& problems) {
        return std::dynamic_pointer_cast<const T>(Load(T::kKind, path, problems));
    }
    const std::string& root() const { return root_; }
    // The file behind an asset path: root + "/" + path.
    std::string FullPath(std::string_view path) const;
    // Number of assets (and remembered failures) held.
    size_t cachedCount() const { return cache_.size(); }

    // The database of the running game (set by whoever creates the main one), or null.
    static AssetDatabase* current();
    static void SetCurrent(AssetDatabase* db);

    // Installs the loader of `kind` (a later registration replaces an earlier one).
    static bool RegisterLoader(AssetKind kind, LoaderFn loader);
    // True when some loader handles `kind`.
    static bool HasLoader(AssetKind kind);

    // The assets folder the game uses when none is given: $SIRENVILLE_ASSETS if set, else
    // ./assets when it holds project.json, else the source tree's assets folder.
    static std::string DefaultRoot();

private:
    struct Entry {
        std::shared_ptr<const Asset> asset;
        std::vector<std::string> problems;
    };
    std::string root_;
    std::map<std::pair<int, std::string>, Entry, std::less<>> cache_;
};

}  // namespace sv
