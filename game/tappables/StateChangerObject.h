#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Tappable.h"

namespace sv {

class TypeBuilder;

// Cycles through looks on each tap: the sprites of a list, or the animator states named like
// the clips of a list, wrapping after the last.
class StateChangerObject : public Tappable {
public:
    bool isSpriteBased = false;  // true: sprites; false: animation states
    std::vector<std::shared_ptr<const SpriteAsset>> arrayOfSpritesToChangeWith;
    std::vector<std::shared_ptr<const AnimationClip>> arrayOfAnimatioinClips;
    std::shared_ptr<const AudioClip> tappingSound;  // may be absent
    Handle<ParticleSystem> TabParticle;             // may be absent
    int touchCount = 0;                             // index of the next look

    // Shows the next look (unless the component is disabled) and sets the camera-pan hold.
    void StartActivity() override;
    // Clears the camera-pan hold.
    void StopActivity() override;

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;
};

}  // namespace sv
