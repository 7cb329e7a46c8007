#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace sv {

namespace {
const GameTime* Clock() {
    Engine* e = Engine::current();
    return e ? &e->time() : nullptr;
}
}  // namespace

float Time::deltaTime() {
    const GameTime* t = Clock();
    if (!t) return 0.f;
    return t->inFixedStep ? GameTime::kFixedStep : t->deltaTime;
}
float Time::unscaledDeltaTime() {
    return Clock() ? Clock()->unscaledDeltaTime : 0.f;
}
double Time::time() {
    return Clock() ? Clock()->time : 0.0;
}
double Time::realtimeSinceStartup() {
    return Clock() ? Clock()->unscaledTime : 0.0;
}
float Time::fixedDeltaTime() {
    return GameTime::kFixedStep;
}
float Time::timeScale() {
    return Clock() ? Clock()->timeScale : 1.f;
}
void Time::SetTimeScale(float scale) {
    if (Engine* e = Engine::current()) e->time().timeScale = std::max(0.f, scale);
}
uint64_t Time::frameCount() {
    return Clock() ? Clock()->frameCount : 0;
}

}  // namespace sv
