#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sv {

Engine::Engine() : previousClock_(Time::clock_) {
    // As Engine::current(): the newest engine is current while it lives.
    Time::clock_ = &time_;
    for (auto* l : {&physicsHooks_, &frameHooks_, &lateHooks_}) l->Reserve(1024);
}

Engine::~Engine() {
    // Components get their destruction hooks while every module still exists.
    for (SceneObject* r : std::vector<SceneObject*>(roots_)) Destroy(r);
    ProcessDestroyQueue();
    modules_.clear();
    if (Time::clock_ == &time_) Time::clock_ = previousClock_;
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *owned;
    o.handleId_ = handles_.Add(&o);
    o.creationIndex_ = nextCreationIndex_++;
    o.transform_.parent_ = parent;
    (parent ? parent->transform_.children_ : roots_).push_back(&o);
    objects_.push_back(std::move(owned));
    HierarchyChanged();
    if (batchDepth_ > 0) {
        o.building_ = true;
        batchObjects_.emplace_back(&o);
    } else {
        o.activeInHierarchy_ = o.activeSelf_ && (!parent || parent->activeInHierarchy_);
    }
    return o;
}

void Engine::Attached(SceneObject& object, Component& c, const StepperTable& steppers) {
    c.handleId_ = handles_.Add(&c);
    components_.push_back(&c);
    // A type is stepped only in the passes whose hooks it has: those it has a loop for.
    if (steppers.physics) physicsHooks_.Add(&c, steppers.physics);
    if (steppers.frame) frameHooks_.Add(&c, steppers.frame);
    if (steppers.late) lateHooks_.Add(&c, steppers.late);
    if (batchDepth_ > 0) {
        batchObjects_.emplace_back(&object);
        return;
    }
    if (!object.activeInHierarchy_) return;
    c.created_ = true;
    c.AtCreation();
    if (c.enabled_ && !c.destroyPending_ && object.activeInHierarchy_) Enable(c);
}

void Engine::Enable(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    c.stepping_ = c.started_;
    if (!c.started_) pendingStart_.push_back(&c);
    c.WhenEnabled();
}

void Engine::Disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.stepping_ = false;
    c.WhenDisabled();
}

void Engine::ActivateComponents(SceneObject& o) {
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyPending_ || !o.activeInHierarchy_) continue;
        if (!c.created_) {
            c.created_ = true;
            c.AtCreation();
        }
        if (c.enabled_ && o.activeInHierarchy_) Enable(c);
    }
}

void Engine::DeactivateComponents(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        sequences_.StopAll(c);
        Disable(c);
    }
}

void Engine::UpdateActivity(SceneObject& o) {
    // Objects still being built in a batch wake up in EndBatch.
    for (const SceneObject* p = &o; p; p = p->transform_.parent_)
        if (p->building_) return;
    const SceneObject* parent = o.transform_.parent_;
    const bool want = o.activeSelf_ && (!parent || parent->activeInHierarchy_) && !o.destroyPending_;
    if (want == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = want;
    if (want)
        ActivateComponents(o);
    else
        DeactivateComponents(o);
    // A hook may re-parent children; walk a copy.
    const std::vector<SceneObject*> children = o.transform_.children_;
    for (SceneObject* c : children)
        if (c->transform_.parent_ == &o) UpdateActivity(*c);
}

void Engine::BeginBatch() {
    ++batchDepth_;
}

void Engine::EndBatch() {
    assert(batchDepth_ > 0);
    if (--batchDepth_ > 0) return;
    HierarchyChanged();
    std::vector<Handle<SceneObject>> batch;
    batch.swap(batchObjects_);
    // Creation order puts parents before their children, so each parent's state is settled
    // when its children look at it.
    std::sort(batch.begin(), batch.end(), [](const Handle<SceneObject>& a, const Handle<SceneObject>& b) {
        SceneObject* x = a.get();
        SceneObject* y = b.get();
        return (x ? x->creationIndex_ : 0) < (y ? y->creationIndex_ : 0);
    });
    batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
    for (auto& h : batch)
        if (SceneObject* o = h.get()) o->building_ = false;
    for (auto& h : batch) {
        SceneObject* o = h.get();
        if (!o) continue;
        const SceneObject* parent = o->transform_.parent_;
        o->activeInHierarchy_ =
            o->activeSelf_ && (!parent || parent->activeInHierarchy_) && !o->destroyPending_;
        if (o->activeInHierarchy_) ActivateComponents(*o);
    }
}

void Engine::Destroy(SceneObject* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    destroyComponents_.emplace_back(component);
}

void Engine::CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) const {
    out.push_back(&o);
    for (SceneObject* c : o.transform_.children_) CollectSubtree(*c, out);
}

void Engine::RemoveComponentNow(Component& c) {
    for (auto& m : modules_) m->ComponentDestroyed(c);
    sequences_.StopAll(c);
    delayedCalls_.CancelAll(c);
    if (c.created_) c.AtDestruction();
    sequences_.StopAll(c);  // a destruction hook may have started one
    handles_.Remove(c.handleId_, &c);
    c.removed_ = true;
    anythingRemoved_ = true;
}

void Engine::RemoveObjectNow(SceneObject& root) {
    HierarchyChanged();
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    // First every component stops being enabled, then each is destroyed: a destruction hook
    // may still look at its siblings.
    for (SceneObject* o : subtree) {
        o->destroyPending_ = true;
        for (auto& c : o->components_) {
            c->destroyPending_ = true;
            sequences_.StopAll(*c);
            Disable(*c);
        }
    }
    for (SceneObject* o : subtree) {
        for (auto& m : modules_) m->ObjectDestroyed(*o);
        for (auto& c : o->components_)
            if (!c->removed_) RemoveComponentNow(*c);
    }
    if (SceneObject* p = root.transform_.parent_)
        std::erase(p->transform_.children_, &root);
    else
        std::erase(roots_, &root);
    for (SceneObject* o : subtree) {
        handles_.Remove(o->handleId_, o);
        o->removed_ = true;
    }
    anythingRemoved_ = true;
}

void Engine::ProcessDestroyQueue() {
    // Destruction hooks may destroy more; loop until nothing is left.
    for (int guard = 0; guard < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++guard) {
        std::vector<Handle<Component>> comps;
        comps.swap(destroyComponents_);
        for (auto& h : comps) {
            Component* c = h.get();
            if (!c) continue;
            Disable(*c);
            RemoveComponentNow(*c);
            auto& list = c->object_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& u) { return u.get() == c; });
            if (it != list.end()) {
                graveyard_.push_back(std::move(*it));
                list.erase(it);
            }
        }
        std::vector<Handle<SceneObject>> objs;
        objs.swap(destroyObjects_);
        for (auto& h : objs)
            if (SceneObject* o = h.get()) RemoveObjectNow(*o);
    }
    if (!anythingRemoved_) return;
    anythingRemoved_ = false;
    // Drop the removed ones from every list before freeing them.
    assert(passDepth_ == 0 && "objects are removed between passes, never inside one");
    std::erase_if(components_, [](Component* c) { return c->removed_; });
    for (auto* l : {&physicsHooks_, &frameHooks_, &lateHooks_}) l->DropRemoved();
    std::erase_if(pendingStart_, [](Component* c) { return c->removed_; });
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->removed_; });
    graveyard_.clear();
}

std::vector<SceneObject*> Engine::AllObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    for (SceneObject* r : roots_) CollectSubtree(*r, out);
    return out;
}

namespace {
template <class Pred>
SceneObject* FindFirst(SceneObject& o, const Pred& pred) {
    if (!o.activeInHierarchy()) return nullptr;
    if (pred(o)) return &o;
    for (SceneObject* c : o.transform().children())
        if (SceneObject* f = FindFirst(*c, pred)) return f;
    return nullptr;
}
template <class Pred>
void FindEvery(SceneObject& o, const Pred& pred, std::vector<SceneObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (pred(o)) out.push_back(&o);
    for (SceneObject* c : o.transform().children()) FindEvery(*c, pred, out);
}
}  // namespace

SceneObject* Engine::FindObject(std::string_view name) const {
    auto pred = [&](const SceneObject& o) { return o.name() == name && !o.destroyPending(); };
    for (SceneObject* r : roots_)
        if (SceneObject* f = FindFirst(*r, pred)) return f;
    return nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    auto pred = [&](const SceneObject& o) { return o.tag() == tag && !o.destroyPending(); };
    for (SceneObject* r : roots_)
        if (SceneObject* f = FindFirst(*r, pred)) return f;
    return nullptr;
}

std::vector<SceneObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    auto pred = [&](const SceneObject& o) { return o.tag() == tag && !o.destroyPending(); };
    for (SceneObject* r : roots_) FindEvery(*r, pred, out);
    return out;
}

// ---------------------------------------------------------------- scene changes

bool Engine::RequestSceneChange(std::string sceneName, std::function<void()> change) {
    if (pendingSceneChange_) {
        Log::Write("Scene change to \"" + sceneName + "\" refused: a change to \"" + pendingSceneName_ +
                   "\" is already pending this frame");
        return false;
    }
    pendingSceneName_ = std::move(sceneName);
    pendingSceneChange_ = std::move(change);
    return true;
}

void Engine::DestroyAllExceptKept() {
    for (SceneObject* r : std::vector<SceneObject*>(roots_))
        if (!r->kept_) Destroy(r);
    ProcessDestroyQueue();
}

// ---------------------------------------------------------------- the frame

void Engine::RunStartPass() {
    // "Before the first frame" runs for every component that became enabled since the last
    // pass, in the order they became enabled. Those that were disabled again in between wait
    // until they are enabled once more (Enable queues them again).
    if (pendingStart_.empty()) return;
    startBatch_.clear();
    startBatch_.swap(pendingStart_);
    for (Component* c : startBatch_) {
        if (c->started_ || !c->live_ || c->destroyPending_) continue;
        c->started_ = true;
        c->stepping_ = true;
        c->BeforeFirstFrame();
    }
    startBatch_.clear();
}

void Engine::RunPass(const SteppedList& list) {
    ++passDepth_;
    list.Step();
    --passDepth_;
}

// One frame, in this order:
//  1. input snapshot (modules)
//  2. fixed steps of 0.02 s game time as owed: each component's physics step, then the
//     physics modules (simulation, then the buffered contact callbacks)
//  3. pointer press / release on the topmost collider under the pointer (modules)
//  4. the per-frame step of every enabled component, in creation order (those present
//     when the step began)
//  5. due delayed calls, then due timed sequences
//  6. tweens, then their completions (modules)
//  7. animators, then their animation events (modules)
//  8. the late step of every enabled component; the GUI pass (modules)
//  9. deferred destruction, then at most one pending scene change
// 10. hand the draw list and the audio state to the frontend (modules)
void Engine::Step(float realDt) {
    if (!(realDt >= 0.f)) realDt = 0.f;  // also catches NaN
    realDt = std::min(realDt, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = realDt;
    time_.deltaTime = realDt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += realDt;
    ++time_.frameCount;
    time_.stepDelta = time_.deltaTime;

    for (auto& m : modules_) m->InputStage(*this);

    fixedAccumulator_ += time_.deltaTime;
    while (fixedAccumulator_ >= GameTime::kFixedStep - 1e-7) {
        fixedAccumulator_ -= GameTime::kFixedStep;
        time_.fixedTime += GameTime::kFixedStep;
        time_.inFixedStep = true;
        time_.stepDelta = GameTime::kFixedStep;
        RunStartPass();
        RunPass(physicsHooks_);
        for (auto& m : modules_) m->PhysicsStage(*this, GameTime::kFixedStep);
        time_.inFixedStep = false;
        time_.stepDelta = time_.deltaTime;
    }

    for (auto& m : modules_) m->PointerStage(*this);

    RunStartPass();
    RunPass(frameHooks_);

    delayedCalls_.Run(time_);
    sequences_.Run(time_);

    for (auto& m : modules_) m->TweenStage(*this, time_.deltaTime);
    for (auto& m : modules_) m->AnimationStage(*this, time_.deltaTime);

    RunPass(lateHooks_);
    for (auto& m : modules_) m->GuiStage(*this);

    ProcessDestroyQueue();
    if (pendingSceneChange_) {
        auto change = std::move(pendingSceneChange_);
        pendingSceneChange_ = nullptr;
        activeScene_ = std::move(pendingSceneName_);
        pendingSceneName_.clear();
        change();
    }

    for (auto& m : modules_) m->PresentStage(*this);
}

}  // namespace sv
