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
    using LoaderFn = std::function<std::shared_ptr<const Asset>(const std::string& path, const std::string& fullPath,
                                                                std::vector<std::string>& problems)>;

    explicit AssetDatabase(std::string root);

    // The asset of `kind` at `path`, loading it on first use; null with `problems` filled
    // when it is missing or broken.
    std::shared_ptr<const Asset> Load(AssetKind kind, const std::string& path, std::vector<std::string>& problems);
    template <class T>
    std::shared_ptr<const T> Load(const std::string& path, std::vector<std::string>& problems) {
        return std::dynamic_pointer_cast<const T>(Load(T::kKind, path, problems));
    }
    const std::string& root() const { return root_; }
    // The database of the running game (set by whoever creates the main one), or null.
    static AssetDatabase* current();
    static void SetCurrent(AssetDatabase* db);

    static bool RegisterLoader(AssetKind kind, LoaderFn loader);

private:
    std::string root_;
    std::map<std::pair<int, std::string>, std::shared_ptr<const Asset>> cache_;
};

}  // namespace sv
