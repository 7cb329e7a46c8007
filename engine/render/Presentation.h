#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/render/EffectCurve.h"

namespace sv {

class SceneObject;
struct DrawEntry;

// One draw-time effect on what an object and its children draw: the drawing is scaled and
// turned about `pivot`, moved by `offset`, and may cast a soft shadow. The transform and the
// renderers' fields stay exactly as they are; only the draw list sees the effect. The shadow
// is cast by the object's own renderers, just behind each.
struct DrawEffect {
    Vec2 pivot{};          // world units: the point that scale and turn keep in place
    Vec2 offset{};         // world units
    Vec2 scale{1.f, 1.f};  // factors along the world's x and y (pulse, squash, stretch)
    float rotation = 0.f;  // degrees, counter-clockwise (a wiggle)
    float shadow = 0.f;    // 0..1: how dark the shadow under the drawing is; 0 casts none
    Vec2 shadowOffset{};   // world units from the presented drawing to its shadow

    // The map from drawn world points to presented ones.
    Affine2 Map() const;
    // True when the effect changes nothing drawn.
    bool IsIdentity() const;
};

inline Affine2 DrawEffect::Map() const {
    // Move the pivot to the origin, scale along the world axes, turn, then move back and on:
    // the product written out, term for term as the three maps multiplied would give it,
    // since every running effect asks for it every frame.
    const Vec2 to = pivot + offset;
    float cs = 1.f, sn = 0.f;
    if (rotation != 0.f) {
        const float r = rotation * (3.14159265358979323846f / 180.f);
        if (r > -0.25f && r < 0.25f) {
            // A wiggle's or a sway's few degrees: the series to the r^7 and r^8 terms are
            // exact in float here (the next terms are below 1e-9), without a call. Summed in
            // pairs of terms (r^2 and r^4 worked out first) rather than nested one in the
            // next, which makes a chain of dependent operations half as long.
            const float r2 = r * r, r4 = r2 * r2;
            sn = r * ((1.f - r2 * (1.f / 6.f)) + r4 * ((1.f / 120.f) - r2 * (1.f / 5040.f)));
            cs = (1.f - r2 * 0.5f) + r4 * (((1.f / 24.f) - r2 * (1.f / 720.f)) + r4 * (1.f / 40320.f));
        } else {
            const Affine2 turn = Affine2::FromTRS({}, rotation, {1.f, 1.f});
            cs = turn.a;
            sn = turn.b;
        }
    }
    Affine2 m{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0.f, 0.f};
    m.tx = m.a * -pivot.x + m.c * -pivot.y + to.x;
    m.ty = m.b * -pivot.x + m.d * -pivot.y + to.y;
    return m;
}

class Presentation;

// Something that animates effects frame by frame, but only while it is awake: an effect at
// rest costs nothing, not even a call.
class Presenter {
public:
    Presenter() = default;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

protected:
    virtual ~Presenter();
    // Once a frame while awake, in the GUI pass (after every component's late step), in the
    // order the presenters woke.
    virtual void Present() = 0;

private:
    friend class Presentation;
    Presentation* presentation_ = nullptr;  // while awake
    size_t slot_ = 0;                       // in its awake list
};

// The effects running in one engine, kept by their owners (one effect per owner), applied
// when the draw list is built, so that every back end draws them alike.
class Presentation {
public:
    Presentation() = default;
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;
    ~Presentation();

    struct Entry {
        // What the frame's loop reads first.
        DrawEffect effect;     // a curve's: as of the last frame drawn
        EffectCurve curve;     // none (no shape): `effect` stays as set
        double start = 0.0;    // game seconds: when the curve started
        float progress = 0.f;  // the curve's, this frame
        Handle<SceneObject> target;
        const void* owner = nullptr;
        std::string kind;  // what the state dump calls it
    };
    // What Apply found for one entry's shadow.
    struct Shadow {
        float alpha = 0.f;  // 0: none
        Vec2 offset{};      // world units
    };

    // Sets the effect `owner` keeps on `target` (replacing the one it kept), named `kind`.
    // `hint` (optional) remembers where the owner's entry is, so that setting it every frame
    // does not search the list.
    void Set(SceneObject& target, const void* owner, std::string_view kind, const DrawEffect& effect,
             size_t* hint = nullptr);
    // Replaces the effect of the entry at `hint` (a hint Set filled) when it is still
    // `owner`'s on `target`, keeping its kind (and ending a curve it played); false when it
    // is not, and then Set does it.
    // The quick way for an owner that shows the same effect every frame.
    bool Update(size_t hint, const void* owner, HandleId target, const DrawEffect& effect) {
        if (hint >= entries_.size()) return false;
        Entry& e = entries_[hint];
        if (e.owner != owner || !(e.target.id() == target)) return false;
        e.effect = effect;
        e.curve.shape = nullptr;
        return true;
    }
    // Plays `curve` as the effect `owner` keeps on `target` (replacing the one it kept, and
    // restarting it when it is this curve), named `kind`, from `start` (game seconds, the
    // clock BeginFrame is given). Its effect is worked out at once and then every frame, and
    // ends by itself. `hint` as for Set.
    void Play(SceneObject& target, const void* owner, std::string_view kind, const EffectCurve& curve,
              double start, size_t* hint = nullptr);
    // Ends the effect `owner` keeps (nothing when it keeps none).
    void Clear(const void* owner);
    // The effects running, in the order their owners first set them.
    const std::vector<Entry>& entries() const { return entries_; }

    // Steps `p` once a frame from the next GUI pass on (nothing when it is awake already).
    void Wake(Presenter& p);
    // Stops stepping `p` (nothing when it sleeps already).
    void Sleep(Presenter& p);
    // Number of presenters awake.
    size_t awakeCount() const { return awake_.size() - asleepInList_; }

    // ---- the render module
    // Steps the awake presenters (the GUI pass).
    void StepPresenters();
    // Ends the curves that are over by `now` (game seconds), drops effects whose target is
    // gone, works out the curves' effects and what applies to every object under a target;
    // `hierarchyStamp` is the engine's, so that the objects under the targets are walked
    // again only when the hierarchy or the set of targets changed. False when no effect
    // runs. Once per draw list.
    bool BeginFrame(uint64_t hierarchyStamp, double now);
    // True when an effect applies to the object in handle slot `slot` (as of BeginFrame).
    bool Affects(uint32_t slot) const { return slot < marks_.size() && marks_[slot].layout == layout_; }
    // Applies the effects on the object in handle slot `slot` and its ancestors to a world
    // sprite's `transform`, the innermost first; returns the shadow the sprite casts. Once for
    // each drawing under an effect, every frame: here, where the draw list's loop can take it in.
    Shadow Apply(uint32_t slot, Affine2& transform) const {
        if (!Affects(slot)) return {};
        const Mark& m = marks_[slot];
        transform = maps_[m.map] * transform;
        return m.castsShadow ? targets_[m.inner].shadow : Shadow{};
    }

private:
    struct Target {
        const SceneObject* object;
        int depth;
        Shadow shadow;
        bool mapped;  // this frame's first entry is in its map
    };
    // What applies to one object (valid while `layout` is the current layout): the targets
    // at and above it, the innermost first, as a run of `chains_`, and where the map they
    // make together is, so that a drawing under them finds it in one step.
    struct Mark {
        uint64_t layout = 0;
        uint32_t chainStart = 0;
        uint16_t chainLength = 0;
        bool castsShadow = false;  // it is the innermost target itself
        uint32_t inner = 0;        // the innermost target
        uint32_t map = 0;          // in `maps_`
    };
    // The entry `owner` keeps on `target`, made when it keeps none; `hint` as for Set.
    Entry& EntryFor(SceneObject& target, const void* owner, std::string_view kind, size_t* hint);
    // The progress of `e`'s curve at `now`: 0 at its start, 1 or more once it is over.
    static float Progress(const Entry& e, double now) {
        return e.curve.seconds > 0.f ? static_cast<float>(now - e.start) / e.curve.seconds : 1.f;
    }
    void Layout();
    void CloseHoles();
    void MarkTree(const SceneObject& root, uint32_t target);

    std::vector<Entry> entries_;
    std::vector<uint32_t> entryTarget_;  // by entry: its target's index
    std::vector<Target> targets_;
    std::vector<const SceneObject*> walk_;
    std::vector<Mark> marks_;  // by object slot
    std::vector<uint32_t> chains_;
    std::vector<uint32_t> scratch_;
    std::vector<uint32_t> nested_;  // slots with more than one target above them
    // This frame's maps: each target's (its entries composed), then each nested slot's.
    std::vector<Affine2> maps_;
    uint64_t layout_ = 0;        // bumped at every layout
    uint64_t laidOutStamp_ = 0;  // the hierarchy stamp of the last layout
    bool targetsChanged_ = true;
    std::vector<Presenter*> awake_;  // null: went to sleep this frame
    size_t asleepInList_ = 0;
    bool stepping_ = false;
};

}  // namespace sv
