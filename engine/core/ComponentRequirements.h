#pragma once
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace sv {

class Component;

// What a component type needs of its object and of its scene, declared where the type is
// registered and checked by the content check:
//   SV_REGISTER_COMPONENT(ItemMover).OnePerScene().NeedsInScene<MainScript>().NeedsMainCamera();
class ComponentRequirements {
public:
    enum class Kind {
        OnObject,      // a component of `type` on the same object
        InScene,       // a component of `type` somewhere in the scene
        MainCamera,    // a main camera somewhere in the scene
        OnMainCamera,  // the component itself sits on the main camera
        OnePerScene,   // no second component of this type in the scene
    };
    struct Requirement {
        Kind kind;
        // For OnObject and InScene: the needed C++ type and how to recognise it (derived
        // types count); `what` names it in messages ("a 2D collider"), empty for "a <Name>".
        std::type_index type = typeid(void);
        std::function<bool(const Component&)> matches;
        std::string what;
    };

    // The object must also have a T (or a type derived from T).
    template <class T>
    ComponentRequirements& NeedsOnObject(std::string what = {}) {
        return Add({Kind::OnObject, typeid(T), &Is<T>, std::move(what)});
    }
    // The scene must also have a T somewhere (not checked in a prefab on its own).
    template <class T>
    ComponentRequirements& NeedsInScene(std::string what = {}) {
        return Add({Kind::InScene, typeid(T), &Is<T>, std::move(what)});
    }
    // The scene must have a main camera (not checked in a prefab on its own).
    ComponentRequirements& NeedsMainCamera() { return Add({Kind::MainCamera, typeid(void), {}, {}}); }
    // The component must sit on the main camera.
    ComponentRequirements& OnMainCamera() { return Add({Kind::OnMainCamera, typeid(void), {}, {}}); }
    // A scene holds at most one component of this type.
    ComponentRequirements& OnePerScene() { return Add({Kind::OnePerScene, typeid(void), {}, {}}); }

    // Every requirement, in the order declared.
    const std::vector<Requirement>& all() const { return all_; }

private:
    template <class T>
    static bool Is(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    ComponentRequirements& Add(Requirement r) {
        all_.push_back(std::move(r));
        return *this;
    }
    std::vector<Requirement> all_;
};

}  // namespace sv
