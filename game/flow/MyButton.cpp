/*
 * Turns a press on the object's collider into a call by name on the target object; PointerPressed
 * only forwards to Press, so code can trigger the same call.
 */
#include "game/flow/MyButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/physics/Collider.h"

namespace sv {

SV_REGISTER_COMPONENT(MyButton).NeedsOnObject<Collider>("a 2D collider (the press lands on it)");

void MyButton::Reflect(TypeBuilder& t) {
    t.Field("targetObject", &MyButton::targetObject)
        .Field("methodName", &MyButton::methodName)
        .Field("parameterInt", &MyButton::parameterInt);
}

void MyButton::PointerPressed() {
    Press();
}

// A target without the method gets the runtime's own log line; nothing else happens.
void MyButton::Press() {
    SceneObject* target = targetObject.get();
    if (!target || methodName.empty()) return;
    // A method cannot be given -1 from here, while 0 is passed as an ordinary argument.
    if (parameterInt == -1)
        target->CallByName(methodName);
    else
        target->CallByName(methodName, Value(parameterInt));
}

}  // namespace sv
