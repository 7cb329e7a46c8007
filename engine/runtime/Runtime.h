#pragma once
#include <memory>

#include "engine/core/Engine.h"

namespace sv {

class TweenSystem;
class AssetDatabase;
class SceneManager;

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
    // The assets of the default assets root; current while this runtime lives.
    AssetDatabase& assets() { return *assets_; }
    // Scene changes by name or number from the project's scene table.
    SceneManager& scenes() { return *scenes_; }

private:
    std::unique_ptr<AssetDatabase> assets_;
    AssetDatabase* previousAssets_ = nullptr;
    std::unique_ptr<Engine> engine_;
    TweenSystem* tweens_ = nullptr;
    SceneManager* scenes_ = nullptr;
};

}  // namespace sv
