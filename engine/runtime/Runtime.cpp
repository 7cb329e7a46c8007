#include "engine/runtime/Runtime.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/tween/TweenSystem.h"

namespace sv {

Runtime::Runtime() : engine_(std::make_unique<Engine>()) {
    // Modules run their stages in the order they are added.
    tweens_ = &engine_->AddModule(std::make_unique<TweenSystem>());
    engine_->AddModule(std::make_unique<AnimationSystem>());
    engine_->AddModule(std::make_unique<AudioSystem>());
}

Runtime::~Runtime() = default;

}  // namespace sv
