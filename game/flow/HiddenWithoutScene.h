#pragma once
#include "engine/core/Component.h"

namespace sv {

class TypeBuilder;

// Hides its object before the first frame when the scene `sceneNumber` of the table has no
// scene file yet: a button that leads there (the more-games button) would leave the player
// in the loading scene for good. Scene doors do the same by themselves.
class HiddenWithoutScene : public Component {
public:
    int sceneNumber = 0;  // the scene the object leads to

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;
};

}  // namespace sv
