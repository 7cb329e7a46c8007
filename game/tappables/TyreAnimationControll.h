#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sv {

class TypeBuilder;

// Animation events that start and stop the animators of a vehicle's tyres.
class TyreAnimationControll : public Component {
public:
    std::vector<Handle<SceneObject>> Tyre;  // each with an animator

    // Enables / disables the animator of every tyre.
    void TyreAnimStart();
    void TyreAnimStop();

    static void Reflect(TypeBuilder& t);

private:
    void SetAnimators(bool enabled);
};

}  // namespace sv
