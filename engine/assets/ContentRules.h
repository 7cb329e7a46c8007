#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/PreparedScene.h"
#include "engine/assets/ProblemList.h"

namespace sv {

// What components require of the scenes they are put in, beyond what their fields say. What a
// type needs of its object and scene (a controller that needs a dispatcher in the scene, an
// area that needs a collider...) is declared at its registration (ComponentRequirements);
// rules of other shapes are registered here by rooms outside the engine at static
// initialisation. The content check runs both on every file that prepared without problems,
// so that such faults are found before anyone plays the scene.
class ContentRules {
public:
    // Adds problems about `scene` to `out`, each as "file: path.to.field: problem".
    using Rule = std::function<void(const PreparedScene& scene, ProblemList& out)>;

    // Registers a rule; returns true (for use in a static initialiser).
    static bool Add(Rule rule);
    // Checks every component's declared requirements, then runs every registered rule.
    static void Check(const PreparedScene& scene, ProblemList& out);

    // ---- helpers for rules
    // The path of component `index` of `object`, e.g. "objects[2].components[1]".
    static std::string ComponentWhere(const PreparedObject& object, size_t index);
    // The value the file sets for `field`, or null when it keeps the type's default.
    static const PreparedValue* FieldValue(const PreparedComponent& component, std::string_view field);
    // The first component of the type registered as `typeName` on `object`, or null.
    static const PreparedComponent* Find(const PreparedObject& object, std::string_view typeName);
    // True when `object` is the main camera: tagged "MainCamera", with a Camera.
    static bool IsMainCamera(const PreparedObject& object);
    // The main camera's tag and the camera's registered type name (as render's Camera has them).
    static constexpr const char* kMainCameraTag = "MainCamera";
    static constexpr const char* kCameraType = "Camera";
    // True when the component's type is `Base` or derives from it.
    template <class Base>
    static bool IsA(const PreparedComponent& component) {
        return dynamic_cast<const Base*>(Prototype(component)) != nullptr;
    }

private:
    static const Component* Prototype(const PreparedComponent& component);
    static void CheckRequirements(const PreparedScene& scene, ProblemList& out);
};

}  // namespace sv
