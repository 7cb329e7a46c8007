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

    // One component of a scene with its object and its place among the object's components.
    struct Found {
        const PreparedObject* object;
        const PreparedComponent* component;
        size_t index;
    };
    // Every component of the type registered as `typeName`, in file order.
    static std::vector<Found> All(const PreparedScene& scene, std::string_view typeName);
    // Every component that is a T (derived types too), in file order.
    template <class T>
    static std::vector<Found> AllOf(const PreparedScene& scene) {
        std::vector<Found> out;
        for (const PreparedObject& o : scene.objects)
            for (size_t i = 0; i < o.components.size(); ++i)
                if (IsA<T>(o.components[i])) out.push_back({&o, &o.components[i], i});
        return out;
    }
    // Reports `problem` at the component, or at its field `field` (entry `element` of a list
    // when it is 0 or more).
    static void Report(ProblemList& out, const Found& at, std::string_view problem,
                       std::string_view field = {}, int element = -1);
    // The objects a reference field names, one for a single reference and each entry of a
    // list (-1 for a null entry), with the components named when `components` is given;
    // empty when the file does not set the field.
    static std::vector<int> Targets(const PreparedComponent& component, std::string_view field,
                                    std::vector<int>* components = nullptr);
    // The bool the file sets for `field`, or `byDefault`.
    static bool Flag(const PreparedComponent& component, std::string_view field, bool byDefault);

private:
    static const Component* Prototype(const PreparedComponent& component);
    static void CheckRequirements(const PreparedScene& scene, ProblemList& out);
};

}  // namespace sv
