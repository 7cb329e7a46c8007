#include "engine/runtime/Runtime.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/InstallRenderAndUi.h"

namespace sv {

Runtime::Runtime() : engine_(std::make_unique<Engine>()) {
    // Modules run their stages in the order they are added.
    tweens_ = &engine_->AddModule(std::make_unique<TweenSystem>());
    InstallRenderAndUi(*engine_);
}

Runtime::~Runtime() = default;

}  // namespace sv
