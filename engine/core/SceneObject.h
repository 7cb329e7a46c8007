#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentStepper.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace sv {

class Engine;
class Component;
struct Value;

// A thing in the scene: a name, a tag, a physics layer, an active flag, a transform and the
// components that give it behaviour. The engine owns every scene object; the object owns its
// components. Keep a Handle<SceneObject>, not a pointer, across frames.
class SceneObject {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return engine_; }
    HandleId handleId() const { return handleId_; }
    Handle<SceneObject> handle() { return Handle<SceneObject>(this); }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Physics layer index (0..31), from the project's physics layers.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the own flag; components get "when enabled"/"when disabled" as the object's
    // hierarchy activity changes, and deactivation ends their timed sequences.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Kept when the scene changes (with its children). Only root objects can be kept.
    void KeepAcrossScenes();
    bool keptAcrossScenes() const { return kept_; }
    // True once Destroy was asked for; the object goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // Adds a component of type T (constructed with `args`) and runs its lifecycle.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(alignof(T) <= 16, "components live in slabs aligned to 16 bytes");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), ComponentStepper::For<T>());
        return ref;
    }
    // Adds a component built elsewhere (by the type registry, the loader or copying).
    Component& AddComponent(std::unique_ptr<Component> component);

    // The first component of type T (including disabled ones), or null.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !IsGone(*c)) return t;
        return nullptr;
    }
    // Every component of type T on this object.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !IsGone(*c)) out.push_back(t);
        return out;
    }
    // The first T on this object or its descendants, depth first in child order. Inactive
    // descendants count only when `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* ch : transform_.children())
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Every T on this object and its descendants, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The first T on this object or its nearest parent that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->transform_.parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Every component of this object, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method `method` (registered by name) on every component of this object that
    // has it, with no argument or with `arg`. When no component has it, writes one log line.
    // Returns how many components were called.
    int CallByName(std::string_view method);
    int CallByName(std::string_view method, const Value& arg);

    // Path from the root, names joined with '/'.
    std::string path() const;
    // The child with this name (direct children only), or null.
    SceneObject* FindChild(std::string_view name) const;
    // The descendant at a '/'-separated path of names below this object, or null.
    SceneObject* FindByPath(std::string_view path) const;

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    // `steppers`: how to step it, when the caller knows its type (else its registered type's).
    void Attach(std::unique_ptr<Component> component, const StepperTable* steppers);
    static bool IsGone(const Component& c);
    int CallByNameImpl(std::string_view method, const Value* arg);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !IsGone(*c)) out.push_back(t);
        for (SceneObject* ch : transform_.children()) ch->CollectInChildren<T>(out, includeInactive);
    }

    Engine& engine_;
    HandleId handleId_{};
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool kept_ = false;
    bool destroyPending_ = false;
    bool building_ = false;  // created inside a batch that has not ended
    bool removed_ = false;   // gone from the scene; freed at the end of destruction
    uint64_t creationIndex_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sv
