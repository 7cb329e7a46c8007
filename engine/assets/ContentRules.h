#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/PreparedScene.h"
#include "engine/assets/ProblemList.h"

namespace sv {

// What components require of the scenes they are put in, beyond what their fields say (a
// controller that needs a dispatcher in the scene, an area that needs a collider...). Rooms
// outside the engine register their rules at static initialisation; the content check runs
// every rule on every file that prepared without problems, so that such faults are found
// before anyone plays the scene.
class ContentRules {
public:
    // Adds problems about `scene` to `out`, each as "file: path.to.field: problem".
    using Rule = std::function<void(const PreparedScene& scene, ProblemList& out)>;

    // Registers a rule; returns true (for use in a static initialiser).
    static bool Add(Rule rule);
    // Runs every registered rule on `scene`.
    static void Check(const PreparedScene& scene, ProblemList& out);

    // ---- helpers for rules
    // The path of component `index` of `object`, e.g. "objects[2].components[1]".
    static std::string ComponentWhere(const PreparedObject& object, size_t index);
    // The value the file sets for `field`, or null when it keeps the type's default.
    static const PreparedValue* FieldValue(const PreparedComponent& component, std::string_view field);
    // The first component of the type registered as `typeName` on `object`, or null.
    static const PreparedComponent* Find(const PreparedObject& object, std::string_view typeName);
    // True when the component's type is `Base` or derives from it.
    template <class Base>
    static bool IsA(const PreparedComponent& component) {
        return dynamic_cast<const Base*>(Prototype(component)) != nullptr;
    }

private:
    static const Component* Prototype(const PreparedComponent& component);
};

}  // namespace sv
