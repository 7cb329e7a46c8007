#pragma once
// A private stand-in for the asset database, for this room's tests and benchmark until the
// real database is in the same tree. Every definition is weak: once the real one is linked,
// it wins and this file can go. Include it from exactly one source file per program.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"

namespace sv {
namespace standin {
inline std::map<AssetKind, AssetDatabase::LoaderFn>& Loaders() {
    static std::map<AssetKind, AssetDatabase::LoaderFn> loaders;
    return loaders;
}
inline AssetDatabase*& Current() {
    static AssetDatabase* db = nullptr;
    return db;
}
}  // namespace standin

__attribute__((weak)) AssetDatabase::AssetDatabase(std::string root) : root_(std::move(root)) {}

__attribute__((weak)) std::shared_ptr<const Asset> AssetDatabase::Load(AssetKind kind,
                                                                       const std::string& path,
                                                                       std::vector<std::string>& problems) {
    const auto key = std::make_pair(static_cast<int>(kind), path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto loader = standin::Loaders().find(kind);
    if (loader == standin::Loaders().end()) {
        problems.push_back(std::string("no loader for ") + AssetKindName(kind));
        return nullptr;
    }
    std::vector<std::string> own;
    std::shared_ptr<const Asset> asset = loader->second(path, root_ + "/" + path, own);
    for (const std::string& p : own) problems.push_back(path + ": " + p);
    if (asset) cache_[key] = asset;
    return asset;
}

__attribute__((weak)) AssetDatabase* AssetDatabase::current() {
    return standin::Current();
}

__attribute__((weak)) void AssetDatabase::SetCurrent(AssetDatabase* db) {
    standin::Current() = db;
}

__attribute__((weak)) bool AssetDatabase::RegisterLoader(AssetKind kind, LoaderFn loader) {
    standin::Loaders()[kind] = std::move(loader);
    return true;
}

}  // namespace sv
