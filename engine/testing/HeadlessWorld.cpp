#include "engine/testing/HeadlessWorld.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace sv {

HeadlessWorld::HeadlessWorld(float dt, uint64_t seed) : store_(SettingsStore::InMemory()), dt_(dt) {
    Log::SetEcho(false);
    Log::Clear();
    Random::Seed(seed);
    SettingsStore::SetCurrent(store_.get());
    Platform::SetCurrent(&platform_);
}

HeadlessWorld::~HeadlessWorld() {
    if (Platform::current() == &platform_) Platform::SetCurrent(nullptr);
    if (SettingsStore::current() == store_.get()) SettingsStore::SetCurrent(nullptr);
}

SceneObject& HeadlessWorld::Create(std::string name, SceneObject* parent) {
    return engine().CreateObject(std::move(name), parent);
}

void HeadlessWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine().Step(dt_);
}

void HeadlessWorld::Advance(double seconds) {
    if (seconds <= 0.0) return;
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / dt_)));
    Step(frames);
}

const std::vector<std::string>& HeadlessWorld::LogLines() const { return Log::Lines(); }
bool HeadlessWorld::Logged(std::string_view line) const { return Log::Contains(line); }
int HeadlessWorld::LogCount(std::string_view line) const { return Log::Count(line); }

}  // namespace sv
