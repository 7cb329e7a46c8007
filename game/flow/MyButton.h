#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sv {

class SceneObject;
class TypeBuilder;

// A message button: a sprite-drawn button in the world whose press (on its 2D collider)
// calls a method by name on every component of another object that has it.
class MyButton : public Component {
public:
    Handle<SceneObject> targetObject;  // the object whose components receive the call
    std::string methodName;            // empty: the press calls nothing
    int parameterInt = -1;             // the call's argument; -1 calls without one

    // Makes the call, as a press does.
    void Press();

    static void Reflect(TypeBuilder& t);

protected:
    void PointerPressed() override;
};

}  // namespace sv
