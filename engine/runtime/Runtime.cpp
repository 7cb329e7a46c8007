#include "engine/runtime/Runtime.h"

#include "engine/physics/PhysicsInstall.h"
#include "engine/tween/TweenSystem.h"

namespace sv {

Runtime::Runtime() : engine_(std::make_unique<Engine>()) {
    // Modules run their stages in the order they are added.
    InstallInputAndPhysics(*engine_);
    tweens_ = &engine_->AddModule(std::make_unique<TweenSystem>());
}

Runtime::~Runtime() = default;

}  // namespace sv
