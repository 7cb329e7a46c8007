#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameTime.h"
#include "engine/core/HandleTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/SteppedList.h"

namespace sv {

// The runtime's heart: it owns every scene object, keeps the clocks and steps the frame.
// One engine runs at a time; handles, Time and the modules find it through current()
// (the newest engine alive).
class Engine : public CurrentInstance<Engine> {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- scene objects
    // A new active object, as the last child of `parent` (or the last root).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Destroys the object (with its children and components) at the end of this frame.
    void Destroy(SceneObject* object);
    // Removes one component at the end of this frame.
    void Destroy(Component* component);
    // The root objects in hierarchy order.
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Every object alive, depth first in hierarchy order.
    std::vector<SceneObject*> AllObjects() const;
    // First object active in the hierarchy with this name, depth first; null if none.
    SceneObject* FindObject(std::string_view name) const;
    // First / every active object with this tag, depth first.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    // First / every component of type T in the scene (on active objects unless
    // `includeInactive`), depth first in hierarchy order.
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (SceneObject* r : roots_)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (SceneObject* r : roots_) {
            auto part = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    int objectCount() const { return static_cast<int>(objects_.size()); }

    // ---- batches: loading and copying build whole trees before any lifecycle hook runs.
    // Inside a batch, new objects and components wait; EndBatch runs "at creation" and
    // "when enabled" for them in creation order, as if they had all appeared at once.
    void BeginBatch();
    void EndBatch();

    // ---- scene changes
    // Asks for `change` to run at the end of this frame, after deferred destruction. Only
    // the first request of a frame is kept; later ones are refused (returns false).
    bool RequestSceneChange(std::string sceneName, std::function<void()> change);
    // True when a scene change was asked for this frame and has not run yet.
    bool sceneChangePending() const { return static_cast<bool>(pendingSceneChange_); }
    // Destroys at once every root object that is not kept across scene changes.
    void DestroyAllExceptKept();
    // The name of the scene shown now.
    const std::string& activeSceneName() const { return activeScene_; }
    void SetActiveSceneName(std::string name) { activeScene_ = std::move(name); }

    // ---- time and frame
    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    // Steps one frame of `realDt` real seconds (see Engine.cpp for the order).
    void Step(float realDt);

    SequenceScheduler& sequences() { return sequences_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }

    // ---- modules
    template <class T>
    T& AddModule(std::unique_ptr<T> module) {
        T& ref = *module;
        modules_.push_back(std::move(module));
        moduleTypes_.emplace_back(typeid(T));
        return ref;
    }
    template <class T>
    T* module() const {
        for (size_t i = 0; i < modules_.size(); ++i)
            if (moduleTypes_[i] == typeid(T)) return static_cast<T*>(modules_[i].get());
        return nullptr;
    }

    // A stamp that changes whenever the hierarchy may have changed (an object made, removed,
    // moved to another parent or sibling place, switched on or off).
    uint64_t hierarchyStamp() const { return hierarchyStamp_; }
    void HierarchyChanged() { ++hierarchyStamp_; }

    // Every component in creation order (destroyed ones removed at the end of the frame).
    const std::vector<Component*>& componentsInOrder() const { return components_; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;

    void Attached(SceneObject& object, Component& component, const StepperTable& steppers);
    void UpdateActivity(SceneObject& object);
    void ActivateComponents(SceneObject& object);
    void DeactivateComponents(SceneObject& object);
    void Enable(Component& c);
    void Disable(Component& c);
    void RunStartPass();
    // Steps every started, enabled member of `list` present when the pass began.
    void RunPass(const SteppedList& list);
    void ProcessDestroyQueue();
    void RemoveObjectNow(SceneObject& object);
    void RemoveComponentNow(Component& c);
    void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) const;

    HandleTable handles_;
    GameTime time_;
    GameTime* previousClock_;  // Time's clocks before this engine became current
    double fixedAccumulator_ = 0.0;
    SequenceScheduler sequences_;
    DelayedCalls delayedCalls_;

    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<SceneObject*> roots_;
    std::vector<Component*> components_;  // creation order; null once removed
    // The components whose type has each stepped hook, in creation order.
    SteppedList physicsHooks_, frameHooks_, lateHooks_;
    int passDepth_ = 0;  // inside a stepped pass: the lists may grow but not shrink
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    std::vector<Handle<SceneObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<std::unique_ptr<Component>> graveyard_;  // lone components removed this pass
    bool anythingRemoved_ = false;
    uint64_t nextCreationIndex_ = 0;
    uint64_t hierarchyStamp_ = 1;

    int batchDepth_ = 0;
    std::vector<Handle<SceneObject>> batchObjects_;

    std::string activeScene_;
    std::string pendingSceneName_;
    std::function<void()> pendingSceneChange_;

    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::vector<std::type_index> moduleTypes_;
};

}  // namespace sv
