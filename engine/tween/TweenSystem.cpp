/*
 * Animates scene objects by moving values from a start to an end over time. The static starters
 * read the object's present value and hand it, the goal and an apply function to Custom, which
 * adds a Tween to the current system's list. TweenStage advances that list each frame, writes the
 * values, drops dead entries and then runs completions. A TweenRef holds just an id and looks its
 * tween up on each call, so it survives the list moving and does nothing once the tween is dead.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace sv {

namespace {

// Rounding in a + (b - a) can miss b slightly at t = 1, which is why the callers return b itself
// there.
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
// Exactly `b` at the end, so a finished tween leaves the very value it was given.
float Lerp(float a, float b, float t) {
    return t >= 1.f ? b : Mix(a, b, t);
}
Vec3 Lerp3(const TweenValue& a, const TweenValue& b, float t) {
    if (t >= 1.f) return {b[0], b[1], b[2]};
    return {Mix(a[0], b[0], t), Mix(a[1], b[1], t), Mix(a[2], b[2], t)};
}
TweenValue V(Vec3 v) {
    return {v.x, v.y, v.z, 0.f};
}
// Single-number tweens use slot 0 alone; the matching apply functions read only that slot.
TweenValue V(float f) {
    return {f, 0.f, 0.f, 0.f};
}

void ApplyPosition(SceneObject& o, Component*, const TweenValue& a, const TweenValue& b, float t) {
    o.transform().SetPosition(Lerp3(a, b, t));
}
void ApplyLocalPosition(SceneObject& o, Component*, const TweenValue& a, const TweenValue& b, float t) {
    o.transform().SetLocalPosition(Lerp3(a, b, t));
}
// Reads the position afresh each frame and changes x alone, so a LocalMoveY on the same object can
// run at the same time.
void ApplyLocalX(SceneObject& o, Component*, const TweenValue& a, const TweenValue& b, float t) {
    Vec3 p = o.transform().localPosition();
    p.x = Lerp(a[0], b[0], t);
    o.transform().SetLocalPosition(p);
}
void ApplyLocalY(SceneObject& o, Component*, const TweenValue& a, const TweenValue& b, float t) {
    Vec3 p = o.transform().localPosition();
    p.y = Lerp(a[0], b[0], t);
    o.transform().SetLocalPosition(p);
}
void ApplyRotation(SceneObject& o, Component*, const TweenValue& a, const TweenValue& b, float t) {
    o.transform().SetRotation(Lerp(a[0], b[0], t));
}
void ApplyLocalRotation(SceneObject& o, Component*, const TweenValue& a, const TweenValue& b, float t) {
    o.transform().SetLocalRotation(Lerp(a[0], b[0], t));
}
void ApplyScale(SceneObject& o, Component*, const TweenValue& a, const TweenValue& b, float t) {
    o.transform().SetLocalScale(Lerp3(a, b, t));
}

// The signed turn in (-180, 180] that takes `from` to `to`.
float ShortestTurn(float from, float to) {
    // From 350 to 10: fmod gives -340, and adding 360 gives a turn of 20. From 190 to 10: -180
    // becomes 180, so a half turn is always positive.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

}  // namespace

TweenSystem::TweenSystem() {
    tweens_.reserve(256);
    completions_.reserve(64);
}

TweenSystem::~TweenSystem() = default;

TweenRef TweenSystem::Add(SceneObject* target, Component* component, TweenValue from, TweenValue to,
                          float duration, TweenApply apply) {
    Tween t;
    t.id = ++lastId_;
    t.target = Handle<SceneObject>(target);
    t.component = Handle<Component>(component);
    // Remembered apart from the handle, so that a component that has since gone can be told from a
    // tween that never had one.
    t.hasComponent = component != nullptr;
    t.from = from;
    t.to = to;
    // A negative, infinite or NaN duration becomes 0, and such a tween finishes on the first stage
    // that runs it after any delay.
    t.duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.0;
    t.apply = apply;
    tweens_.push_back(std::move(t));
    return TweenRef(lastId_);
}

TweenRef TweenSystem::Custom(SceneObject* target, Component* component, TweenValue from, TweenValue to,
                             float duration, TweenApply apply) {
    TweenSystem* s = current();
    // With no current system, a null or dying target, or no apply function, nothing is started and
    // an empty ref comes back.
    if (!s || !target || target->destroyPending() || !apply) return {};
    return s->Add(target, component, from, to, duration, apply);
}

TweenRef TweenSystem::Move(SceneObject* o, Vec3 p, float d) {
    if (!o) return {};
    // The start value is taken now, at the call, so movement of the object during a later SetDelay
    // is not picked up.
    return Custom(o, nullptr, V(o->transform().position()), V(p), d, &ApplyPosition);
}
TweenRef TweenSystem::LocalMove(SceneObject* o, Vec3 p, float d) {
    if (!o) return {};
    return Custom(o, nullptr, V(o->transform().localPosition()), V(p), d, &ApplyLocalPosition);
}
TweenRef TweenSystem::LocalMoveX(SceneObject* o, float x, float d) {
    if (!o) return {};
    return Custom(o, nullptr, V(o->transform().localPosition().x), V(x), d, &ApplyLocalX);
}
TweenRef TweenSystem::LocalMoveY(SceneObject* o, float y, float d) {
    if (!o) return {};
    return Custom(o, nullptr, V(o->transform().localPosition().y), V(y), d, &ApplyLocalY);
}
TweenRef TweenSystem::Rotate(SceneObject* o, float degrees, float d) {
    if (!o) return {};
    // Start from the angle equivalent to the present one that lies the shortest turn away,
    // so the tween ends on exactly `degrees`.
    const float from = degrees - ShortestTurn(o->transform().rotation(), degrees);
    return Custom(o, nullptr, V(from), V(degrees), d, &ApplyRotation);
}
TweenRef TweenSystem::LocalRotate(SceneObject* o, float degrees, float d) {
    if (!o) return {};
    // At 350 with a goal of 10, the turn is 20 and the start becomes -10, so the tween runs from
    // -10 to 10 instead of back through 340 degrees.
    const float from = degrees - ShortestTurn(o->transform().localRotation(), degrees);
    return Custom(o, nullptr, V(from), V(degrees), d, &ApplyLocalRotation);
}
TweenRef TweenSystem::RotateBy(SceneObject* o, float degrees, float d) {
    if (!o) return {};
    // No shortest turn here: 720 degrees spins the object twice, and the sign gives the direction.
    const float from = o->transform().rotation();
    return Custom(o, nullptr, V(from), V(from + degrees), d, &ApplyRotation);
}
TweenRef TweenSystem::Scale(SceneObject* o, Vec3 s, float d) {
    if (!o) return {};
    return Custom(o, nullptr, V(o->transform().localScale()), V(s), d, &ApplyScale);
}
TweenRef TweenSystem::Scale(SceneObject* o, float s, float d) {
    return Scale(o, Vec3{s, s, s}, d);
}

// The pointer holds only until tweens_ grows or is pruned, so use it at once and keep the id
// instead. Dead tweens still in the list count as not found.
TweenSystem::Tween* TweenSystem::Find(TweenId id) {
    // Refs are used right after starting, so the tween is nearly always at the back.
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
        if (it->id == id) return it->dead ? nullptr : &*it;
    return nullptr;
}

// Touches only tweens already in the list; one started on the target afterwards runs unpaused.
void TweenSystem::Pause(SceneObject* target) {
    if (!current() || !target) return;
    const HandleId id = target->handleId();
    for (Tween& t : current()->tweens_)
        if (t.target.id() == id) t.paused = true;
}

void TweenSystem::Play(SceneObject* target) {
    if (!current() || !target) return;
    const HandleId id = target->handleId();
    for (Tween& t : current()->tweens_)
        if (t.target.id() == id) t.paused = false;
}

void TweenSystem::Kill(SceneObject* target, bool complete) {
    if (!current() || !target) return;
    const HandleId id = target->handleId();
    // Completing may start new tweens (and move the list): work by id.
    std::vector<TweenId> ids;
    for (Tween& t : current()->tweens_)
        if (t.target.id() == id && !t.dead) ids.push_back(t.id);
    // A tween that an earlier completion has killed is no longer found and is skipped. Tweens that
    // completions start are not in ids, so they live on.
    for (TweenId tid : ids) TweenRef(tid).Kill(complete);
}

int TweenSystem::CountFor(const SceneObject* target) {
    if (!current() || !target) return 0;
    int n = 0;
    for (const Tween& t : current()->tweens_)
        if (!t.dead && t.target.id() == target->handleId()) ++n;
    return n;
}

// Jumps a tween to its end outside the frame stage. If the target or its component has gone,
// neither the final value nor the completion is delivered.
void TweenSystem::Finish(Tween& t) {
    // Marked first, so a completion that kills the same target's tweens cannot finish this one
    // again.
    t.dead = true;
    SceneObject* o = t.target.get();
    Component* c = t.component.get();
    if (!o || (t.hasComponent && !c)) return;
    t.apply(*o, c, t.from, t.to, 1.f);
    if (t.onComplete) {
        // Moved to a local because the callback may add tweens and reallocate the list, which
        // would move the function object while it is running.
        auto done = std::move(t.onComplete);
        t.onComplete = nullptr;
        done();
    }
}

void TweenSystem::TweenStage(Engine&, float dt) {
    // Apply every tween of the frame first, then run the completions: a completion sees the
    // frame's final values and may start new tweens, which move from the next frame on.
    const size_t n = tweens_.size();
    // Dead ones (finished, killed, or their target gone) are dropped after the loop, which
    // only then needs to go over the list again.
    bool anyDead = false;
    for (size_t i = 0; i < n; ++i) {
        Tween& t = tweens_[i];
        if (t.dead) {
            anyDead = true;
            continue;
        }
        SceneObject* o = t.target.get();
        Component* c = t.hasComponent ? t.component.get() : nullptr;
        if (!o || (t.hasComponent && !c)) {  // target gone: drop silently
            t.dead = anyDead = true;
            continue;
        }
        // Comes after the target check, so a paused tween whose target has gone is still dropped.
        // Pausing holds the delay as well as the elapsed time.
        if (t.paused) continue;
        double step = dt;
        if (t.delay > 0.0) {
            // The part of the frame left over after the delay counts as running time: with dt
            // 0.016 and 0.010 of delay left, elapsed gains 0.006.
            const double used = std::min(t.delay, step);
            t.delay -= used;
            step -= used;
            if (t.delay > 0.0) continue;
        }
        t.elapsed += step;
        // The small tolerance keeps summed frame steps that fall just short of the duration
        // through rounding from costing an extra frame. The first test also keeps a zero duration
        // out of the division below.
        const bool done = t.duration <= 0.0 || t.elapsed >= t.duration - 1e-6;
        const float linear = done ? 1.f : static_cast<float>(t.elapsed / t.duration);
        // The last frame passes 1 directly, bypassing the curve, so the apply functions here write
        // the exact end value.
        t.apply(*o, c, t.from, t.to, done ? 1.f : EaseValue(t.ease, linear));
        if (done) {
            t.dead = anyDead = true;
            if (t.onComplete) completions_.push_back(std::move(t.onComplete));
            t.onComplete = nullptr;
        }
    }
    // Pruned before the callbacks run, so they see a list without the finished tweens. A callback
    // already queued still runs even if an earlier one kills its target's tweens.
    if (anyDead) std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
    for (size_t i = 0; i < completions_.size(); ++i) completions_[i]();
    completions_.clear();
}

// Like the other setters, returns this ref so calls can be chained, and has no effect on a tween
// that is dead or gone.
TweenRef& TweenRef::SetEase(Ease ease) {
    if (TweenSystem* s = TweenSystem::current())
        if (auto* t = s->Find(id_)) t->ease = ease;
    return *this;
}

// Replaces whatever delay remains rather than adding to it; a negative value means none.
TweenRef& TweenRef::SetDelay(float seconds) {
    if (TweenSystem* s = TweenSystem::current())
        if (auto* t = s->Find(id_)) t->delay = std::max(0.f, seconds);
    return *this;
}

// Holds one callback, so a second call replaces the first. Set on a tween that has already ended,
// the callback is discarded and never runs.
TweenRef& TweenRef::OnComplete(std::function<void()> done) {
    if (TweenSystem* s = TweenSystem::current())
        if (auto* t = s->Find(id_)) t->onComplete = std::move(done);
    return *this;
}

// Paused and still-delayed tweens count as active.
bool TweenRef::IsActive() const {
    TweenSystem* s = TweenSystem::current();
    return s && s->Find(id_) != nullptr;
}

// Without `complete`, the target keeps the value it has reached and the completion never runs; the
// entry stays in the list, marked dead, until the next stage prunes it.
void TweenRef::Kill(bool complete) {
    TweenSystem* s = TweenSystem::current();
    if (!s) return;
    TweenSystem::Tween* t = s->Find(id_);
    if (!t) return;
    if (complete)
        s->Finish(*t);  // may push new tweens; `t` is not used after this
    else
        t->dead = true;
}

}  // namespace sv
