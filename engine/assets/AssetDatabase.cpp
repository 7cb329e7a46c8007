/*
 * Turns an asset kind and path into a shared asset and answers repeat requests from a cache. Load
 * checks the path, picks the loader registered for the kind, runs it, and stores either the asset
 * or the failure messages. The loader table and the current-database pointer belong to the whole
 * process, while each database has its own root and cache.
 */
#include "engine/assets/AssetDatabase.h"

#include <cstdlib>
#include <filesystem>

#include "engine/assets/FileReader.h"

namespace sv {

namespace {

std::map<AssetKind, AssetDatabase::LoaderFn>& Loaders() {
    // A function-local static is built on first use, so loaders registered from other files during
    // static initialisation find the map ready whatever the order.
    static std::map<AssetKind, AssetDatabase::LoaderFn> loaders;
    return loaders;
}

AssetDatabase* g_current = nullptr;

// Asset paths name files inside the assets folder and nothing outside it.
bool PathProblem(const std::string& path, std::vector<std::string>& problems) {
    if (path.empty()) return problems.push_back("empty asset path"), true;
    const std::filesystem::path p(path);
    if (p.is_absolute() || path.find('\\') != std::string::npos)
        return problems.push_back("asset paths are relative to the assets folder"), true;
    // Compares whole path parts: "sprites/../x.svg" is refused, while "a..b.svg" passes.
    for (const auto& part : p)
        if (part == "..") return problems.push_back("asset paths may not leave the assets folder"), true;
    return false;
}

}  // namespace

AssetDatabase::AssetDatabase(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::string AssetDatabase::FullPath(std::string_view path) const {
    std::string full = root_;
    full.push_back('/');
    full.append(path);
    return full;
}

std::shared_ptr<const Asset> AssetDatabase::Load(AssetKind kind, const std::string& path,
                                                 std::vector<std::string>& problems) {
    auto key = std::make_pair(static_cast<int>(kind), path);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        Entry entry;
        auto loader = Loaders().find(kind);
        if (PathProblem(path, entry.problems)) {
        } else if (loader == Loaders().end()) {
            entry.problems.push_back(std::string("no loader for ") + AssetKindName(kind));
        } else if (!FileReader::IsFile(FullPath(path))) {
            entry.problems.push_back("file not found");
        } else {
            // A loader may call Load again for assets it depends on, so the previous pointer is
            // kept and put back afterwards.
            AssetDatabase* previous = g_current;
            g_current = this;
            entry.asset = loader->second(path, FullPath(path), entry.problems);
            g_current = previous;
            if (entry.asset)
                entry.problems.clear();
            else if (entry.problems.empty())
                entry.problems.push_back("could not be loaded");
        }
        // Failures are stored too, including refused paths and missing loaders, so a loader
        // registered later does not revive a key that already failed.
        it = cache_.emplace(std::move(key), std::move(entry)).first;
    }
    problems.insert(problems.end(), it->second.problems.begin(), it->second.problems.end());
    return it->second.asset;
}

AssetDatabase* AssetDatabase::current() {
    return g_current;
}

void AssetDatabase::SetCurrent(AssetDatabase* db) {
    g_current = db;
}

bool AssetDatabase::RegisterLoader(AssetKind kind, LoaderFn loader) {
    Loaders()[kind] = std::move(loader);
    return true;
}

bool AssetDatabase::HasLoader(AssetKind kind) {
    return Loaders().contains(kind);
}

std::string AssetDatabase::DefaultRoot() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("SIRENVILLE_ASSETS"); env && *env) return env;
    std::error_code ec;
    if (std::filesystem::is_regular_file("assets/project.json", ec)) return "assets";
    return std::string(SV_SOURCE_DIR) + "/assets";
}

}  // namespace sv
