#pragma once
#include <memory>

#include "engine/core/Engine.h"

namespace sv {

class TweenSystem;

// An engine with every standard room of the runtime installed, in frame order. The app and
// the headless driver both start from here, so tests run the same runtime the game does.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine() { return *engine_; }
    TweenSystem& tweens() { return *tweens_; }

private:
    std::unique_ptr<Engine> engine_;
    TweenSystem* tweens_ = nullptr;
};

}  // namespace sv
