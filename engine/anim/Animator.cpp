/*
 * Plays a controller's states by moving a play head through the state's clip and writing the curve
 * values to the bound objects and components. Taking a controller into use records the pose first
 * and then enters state 0, which binds its curves to handles; Advance then moves the head, queues
 * the events it passed and ends in Sample, which does the writing. `inUse_` lags behind the public
 * `controller` until AtCreation, Advance, Play or Rebind sees the difference, so states and
 * bindings are read against `inUse_`. Writing an active flag can call back into this class, which
 * `bindGeneration_` lets Sample notice.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/ComponentType.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

namespace {

// A frame cannot be long enough to wrap a looping clip more often than this; the bound only
// guards against a clip far shorter than any frame.
constexpr int kMaxPassesPerFrame = 1000;

// currentStateName returns a reference, so the empty name has to outlive the call.
const std::string kNoState;

// Names a curve's target for the log. The component type and field are read for Field curves only,
// since they may be null for the others.
std::string Describe(const AnimationCurve& c) {
    const std::string target = c.path.empty() ? std::string("its own object") : "\"" + c.path + "\"";
    if (c.property == AnimatedProperty::Field)
        return target + " (" + c.componentType->name() + "." + c.field->name + ")";
    return target;
}

void WriteTransform(SceneObject& o, AnimatedProperty property, float v) {
    Transform& t = o.transform();
    // Unchanged values are not written: the transform's change stamp then tells colliders
    // that nothing moved while a finished state holds its pose.
    switch (property) {
        case AnimatedProperty::PositionX:
        case AnimatedProperty::PositionY: {
            Vec3 p = t.localPosition();
            float& axis = property == AnimatedProperty::PositionX ? p.x : p.y;
            if (axis == v) return;
            axis = v;
            t.SetLocalPosition(p);
            return;
        }
        case AnimatedProperty::Rotation:
            if (t.localRotation() != v) t.SetLocalRotation(v);
            return;
        case AnimatedProperty::ScaleX:
        case AnimatedProperty::ScaleY: {
            Vec3 s = t.localScale();
            float& axis = property == AnimatedProperty::ScaleX ? s.x : s.y;
            if (axis == v) return;
            axis = v;
            t.SetLocalScale(s);
            return;
        }
        // Unlike the cases above, this one makes no comparison of its own before the call. Any
        // number other than 0 switches the object on.
        case AnimatedProperty::Active:
            o.SetActive(v != 0.f);
            return;
        // Field values go through FieldInfo::set in Sample and Rebind, so there is nothing to
        // write here.
        case AnimatedProperty::Field:
            return;
    }
}

float ReadTransform(const SceneObject& o, AnimatedProperty property) {
    const Transform& t = o.transform();
    switch (property) {
        case AnimatedProperty::PositionX:
            return t.localPosition().x;
        case AnimatedProperty::PositionY:
            return t.localPosition().y;
        case AnimatedProperty::Rotation:
            return t.localRotation();
        case AnimatedProperty::ScaleX:
            return t.localScale().x;
        case AnimatedProperty::ScaleY:
            return t.localScale().y;
        case AnimatedProperty::Active:
            return o.activeSelf() ? 1.f : 0.f;
        case AnimatedProperty::Field:
            return 0.f;
    }
    // Reached only by a value outside the enum; there is no default case above.
    return 0.f;
}

}  // namespace

Animator::Animator() = default;

// Only stores the controller. Recording the pose and entering a state wait for AtCreation or the
// first call that compares `controller` with `inUse_`.
Animator::Animator(std::shared_ptr<const AnimatorController> c) : controller(std::move(c)) {}

Animator::~Animator() = default;

void Animator::Reflect(TypeBuilder& t) {
    t.Field("controller", &Animator::controller);
    t.Method("Play", &Animator::Play).Method("Rebind", &Animator::Rebind);
}

void Animator::AtCreation() {
    // A sibling's creation hook may already have played a state (which took the controller
    // into use); starting over here would undo that.
    if (controller != inUse_) UseController();
}

void Animator::WhenEnabled() {
    if (AnimationSystem* s = AnimationSystem::current()) s->Add(*this);
}

void Animator::WhenDisabled() {
    if (AnimationSystem* s = AnimationSystem::current()) s->Remove(*this);
}

// Starts over with the present `controller`, which may be null or have no states; `state_` then
// stays -1 and Advance does nothing. `inUse_` has to be set first because RecordPose and
// EnterState read it, and the pose has to be recorded before the new state's first Sample changes
// the values. The generation is raised here too, so that a running Sample stops even when no state
// is entered.
void Animator::UseController() {
    inUse_ = controller;
    pose_.clear();
    bindings_.clear();
    ++bindGeneration_;
    state_ = -1;
    if (!inUse_ || inUse_->states().empty()) return;  // loaded controllers always have a state
    RecordPose();
    EnterState(0);
}

// Both outputs are set even on failure: `target` may be found while `component` is null. A Field
// curve takes the first component whose type is exactly the curve's and which is not about to be
// destroyed.
bool Animator::Resolve(const AnimationCurve& curve, SceneObject*& target, Component*& component) const {
    target = curve.path.empty() ? &object() : object().FindByPath(curve.path);
    component = nullptr;
    if (!target) return false;
    if (curve.property != AnimatedProperty::Field) return true;
    for (const auto& c : target->components())
        if (!c->destroyPending() && c->type() == curve.componentType) {
            component = c.get();
            return true;
        }
    return false;
}

// Reads the value of each property that the clips of all states animate, not just the first
// state's, because Rebind must undo whatever state has played.
void Animator::RecordPose() {
    for (const AnimatorState& state : inUse_->states()) {
        if (!state.clip) continue;
        for (const AnimationCurve& curve : state.clip->curves()) {
            SceneObject* o = nullptr;
            Component* c = nullptr;
            if (!Resolve(curve, o, c)) continue;  // reported when a state using it starts
            const Handle<SceneObject> oh(o);
            const Handle<Component> ch(c);
            // States often animate the same property; one entry is enough. If two clips both move
            // PositionX of the same object, the second curve finds the first one's entry and is
            // skipped.
            bool known = false;
            for (const PoseEntry& e : pose_)
                known = known || (e.object == oh && e.property == curve.property && e.field == curve.field &&
                                  e.component == ch);
            if (known) continue;
            PoseEntry e;
            e.property = curve.property;
            e.field = curve.field;
            e.object = oh;
            e.component = ch;
            if (c)
                e.value = curve.field->get(*c);
            else
                e.number = ReadTransform(*o, curve.property);
            pose_.push_back(std::move(e));
        }
    }
}

// Rewinds the play head and binds the curves, but writes no pose: that happens in the next
// Advance. Needs a non-null `inUse_` and an index within its states. The generation goes up even
// when the same state restarts, as its bindings are rebuilt.
void Animator::EnterState(int index) {
    state_ = index;
    time_ = 0.f;
    passes_ = 0;
    finished_ = false;
    passStart_ = true;
    bindings_.clear();
    ++bindGeneration_;
    const AnimatorState& state = inUse_->states()[static_cast<size_t>(index)];
    if (!state.clip) return;
    for (const AnimationCurve& curve : state.clip->curves()) {
        SceneObject* o = nullptr;
        Component* c = nullptr;
        if (!Resolve(curve, o, c)) {
            Log::Write("Animator on \"" + object().path() + "\": state \"" + state.name + "\" animates " +
                       Describe(curve) + ", which is missing");
            continue;
        }
        Binding b;
        // Points into the clip, which `inUse_` keeps alive through its state; bindings must
        // therefore be cleared whenever `inUse_` changes.
        b.curve = &curve;
        b.object = Handle<SceneObject>(o);
        b.component = Handle<Component>(c);
        bindings_.push_back(b);
    }
}

void Animator::Play(const std::string& state) {
    // A newly assigned controller is taken into use first, so the name is looked up among its
    // states. If it is not found there, the new controller's first state stays entered.
    if (controller != inUse_) UseController();
    if (!inUse_) {
        Log::Write("Animator on \"" + object().path() + "\" has no controller to play \"" + state + "\"");
        return;
    }
    const int index = inUse_->FindState(state);
    if (index < 0) {
        Log::Write("Animator on \"" + object().path() + "\": no state \"" + state + "\"");
        return;
    }
    EnterState(index);
}

// With a newly assigned controller there is no recorded pose for it yet, so UseController records
// the present values instead of restoring old ones. Otherwise the entries are written back,
// leaving out those whose object or component is gone.
void Animator::Rebind() {
    if (controller != inUse_) {
        UseController();
        return;
    }
    for (const PoseEntry& e : pose_) {
        SceneObject* o = e.object.get();
        if (!o) continue;
        if (e.property == AnimatedProperty::Field) {
            if (Component* c = e.component.get()) e.field->set(*c, e.value);
        } else {
            WriteTransform(*o, e.property, e.number);
        }
    }
    if (inUse_ && !inUse_->states().empty()) EnterState(0);
}

const std::string& Animator::currentStateName() const {
    return state_ >= 0 ? inUse_->states()[static_cast<size_t>(state_)].name : kNoState;
}

// Null both without a state and for a state without a clip; callers that must tell these apart
// check `state_`.
const AnimationClip* Animator::currentClip() const {
    return state_ >= 0 ? inUse_->states()[static_cast<size_t>(state_)].clip.get() : nullptr;
}

// `finished_` is set only for non-looping clips, so a looping state never counts as finished.
bool Animator::stateFinished() const {
    return state_ >= 0 && (finished_ || !currentClip());
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = currentClip();
    if (state_ < 0) return 0.f;
    if (!clip || finished_) return 1.f;
    // With a clip of 2 s, 2 passes done and the head at 0.5 s this gives (2 * 2 + 0.5) / 2 = 2.25.
    return (static_cast<float>(passes_) * clip->length() + time_) / clip->length();
}

void Animator::QueueEvents(float from, float to, std::vector<FiredAnimationEvent>& out) {
    // The play head covers (from, to], and [from, to] at the start of a pass, so an event
    // fires in the frame in which the head reaches its time, and an event on the boundary
    // between two frames fires in exactly one of them.
    const bool fromIncluded = passStart_;
    // Only the first stretch of a pass includes its start; EnterState and the wrap in Advance set
    // the flag again.
    passStart_ = false;
    const AnimatorState& state = inUse_->states()[static_cast<size_t>(state_)];
    for (const AnimationEvent& e : state.clip->events()) {
        if (e.time < from || (e.time == from && !fromIncluded)) continue;
        if (e.time > to) break;  // events are in time order
        out.push_back({Handle<SceneObject>(&object()), state.clip, &e});
    }
}

void Animator::Advance(float dt, std::vector<FiredAnimationEvent>& events) {
    if (controller != inUse_) UseController();
    const AnimationClip* clip = currentClip();
    if (!clip) return;
    const float length = clip->length();
    if (!finished_ && dt > 0.f) {
        if (!clip->loop()) {
            // Cut off at the end: at 0.9 s of a 1 s clip, a `dt` of 0.25 moves the head to 1,
            // events at 1 still fire, and the state is finished.
            const float to = std::min(time_ + dt, length);
            QueueEvents(time_, to, events);
            time_ = to;
            finished_ = to >= length;
        } else {
            float remaining = dt;
            // Each turn uses up `dt` to the end of one pass. For a 1 s clip at 0.75 with `dt` 0.5,
            // the first turn queues (0.75, 1] and leaves 0.25, and the second queues [0, 0.25].
            // Landing exactly on the end leaves nothing over: the head is at 0 and events at 0
            // wait for the next advance.
            for (int pass = 0; remaining > 0.f; ++pass) {
                const float to = time_ + remaining;
                if (to < length) {
                    QueueEvents(time_, to, events);
                    time_ = to;
                    break;
                }
                // The end of this pass, then a new pass whose events at 0 are still due.
                QueueEvents(time_, length, events);
                ++passes_;
                remaining = to - length;
                time_ = 0.f;
                passStart_ = true;
                // Drops the rest of `dt`, leaving the head at the start of a pass.
                if (pass >= kMaxPassesPerFrame) break;
            }
        }
    }
    // Also runs when `dt` is 0 or the state has finished, so the pose is written again on every
    // advance.
    Sample(time_);
}

void Animator::Sample(float t) {
    const uint32_t generation = bindGeneration_;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        SceneObject* o = b.object.get();
        if (!o) continue;
        const AnimationCurve& curve = *b.curve;
        const std::vector<AnimationKey>& keys = curve.keys;
        // Finds the last key at or before `t`, going on from the key found last time. Before the
        // first key `k` stays 0 and that key's value holds; after the last key the last value
        // holds. Among keys of equal time the last wins: with times 0, 1, 1, 2 and `t` = 1, `k`
        // becomes 2.
        uint32_t k = b.key;
        if (k >= keys.size() || keys[k].time > t) k = 0;  // a new pass starts the search over
        while (k + 1 < keys.size() && keys[k + 1].time <= t) ++k;
        b.key = k;
        const AnimationKey& a = keys[k];
        // Between two keys of an interpolating curve: the fraction of the way to the next.
        float f = 0.f;
        const AnimationKey* next = nullptr;
        // The search left the next key later than `t`, so the division below is never by zero.
        // From 10 at 1 s to 20 at 2 s, `t` = 1.25 gives `f` = 0.25 and a value of 12.5.
        if (!curve.stepped() && k + 1 < keys.size() && t > a.time) {
            next = &keys[k + 1];
            f = (t - a.time) / (next->time - a.time);
        }
        if (curve.property != AnimatedProperty::Field) {
            WriteTransform(*o, curve.property,
                           next ? a.number[0] + (next->number[0] - a.number[0]) * f : a.number[0]);
        } else if (Component* c = b.component.get()) {
            // Without a next key the stored `value` is set as it is, so keys of Field curves need
            // it filled for floats and colours too, not only for stepped kinds.
            if (!next)
                curve.field->set(*c, a.value);
            else if (curve.valueKind == CurveValueKind::Float)
                curve.field->set(*c, Value(a.number[0] + (next->number[0] - a.number[0]) * f));
            else
                curve.field->set(*c, Value(Color::Lerp(a.value.as<Color>(), next->value.as<Color>(), f)));
        }
        // Setting an active flag runs other components' hooks; one of them may have played
        // another state on this animator, which replaced these bindings.
        if (generation != bindGeneration_) return;
    }
}

SV_REGISTER_COMPONENT(Animator);

}  // namespace sv
