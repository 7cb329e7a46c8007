#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/FakePlatform.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"

namespace sv {

// The headless driver for tests: a full runtime stepped at a fixed dt (1/60 s unless said),
// with the log kept in memory (not echoed) and cleared at the start, the random source
// seeded, an in-memory settings store and a fake platform (Android, online) that records
// every call. The store and platform are the current ones while the world lives.
class HeadlessWorld {
public:
    explicit HeadlessWorld(float dt = 1.f / 60.f, uint64_t seed = 1);
    ~HeadlessWorld();

    Engine& engine() { return runtime_.engine(); }
    Runtime& runtime() { return runtime_; }
    SettingsStore& store() { return *store_; }
    FakePlatform& platform() { return platform_; }
    float dt() const { return dt_; }

    // A new object (root when `parent` is null).
    SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // Steps `frames` frames of dt.
    void Step(int frames = 1);
    // Steps as many frames as `seconds` of real time takes (rounded to the nearest frame,
    // at least one frame for any positive time).
    void Advance(double seconds);
    // Lines written to the log since this world was made.
    const std::vector<std::string>& LogLines() const;
    bool Logged(std::string_view line) const;
    int LogCount(std::string_view line) const;

private:
    std::unique_ptr<SettingsStore> store_;
    FakePlatform platform_;
    Runtime runtime_;
    float dt_;
};

}  // namespace sv
