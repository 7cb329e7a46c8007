#pragma once
#include <memory>
#include <vector>

#include "engine/assets/SpriteAsset.h"
#include "engine/core/Component.h"

namespace sv {

class TypeBuilder;

// A mouth that changes its expression on its own: at random moments (minDelay..maxDelay
// seconds of game time apart) its sprite renderer shows one of `mouthExpression`, chosen at
// random (the same one may come again).
class MouthExpressionScript : public Component {
public:
    std::vector<std::shared_ptr<const SpriteAsset>> mouthExpression;
    float minDelay = 1.f;  // seconds between changes, at least
    float maxDelay = 3.f;  // seconds between changes, at most

    // Shows a random expression and asks for the next change.
    void ChangeExpression();

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;
};

}  // namespace sv
