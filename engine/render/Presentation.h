#pragma once
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/render/DrawEffect.h"
#include "engine/render/EffectCurve.h"

namespace sv {

class SceneObject;
class Transform;
struct DrawEntry;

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

    // What Apply finds for a drawing's shadow.
    using Shadow = CurveShadow;
    struct Entry {
        // What the frame's loops read first.
        EffectCurve curve;   // none (no shape): `effect` stays as set
        double start = 0.0;  // game seconds: when the curve started
        Affine2 map;         // a fixed effect's (a curve's is kept with the running curves)
        Shadow shadow;       // a fixed effect's
        DrawEffect effect;   // a curve's: at the last frame's time
        Handle<SceneObject> target;
        const void* owner = nullptr;
        std::string kind;  // what the state dump calls it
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
        Fix(e, effect);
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
    // The effects running, in the order their owners first set them (the curves' effects
    // worked out for the last frame's time, at their targets' positions, when first asked
    // after it).
    const std::vector<Entry>& entries() const;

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
    // runs. Once per draw list; `slots` is more than every handle slot Apply is then asked
    // about.
    bool BeginFrame(uint64_t hierarchyStamp, double now, size_t slots);
    // True when an effect applies to the object in handle slot `slot` (as of BeginFrame).
    bool Affects(uint32_t slot) const {
        assert(slot < markOf_.size());
        return markOf_[slot] != 0;
    }
    // Applies the effects on the object in handle slot `slot` and its ancestors to a world
    // sprite's `transform`, the innermost first; returns the shadow the sprite casts. Once for
    // each drawing under an effect, every frame: here, where the draw list's loop can take it in.
    Shadow Apply(uint32_t slot, Affine2& transform) const {
        if (!Affects(slot)) return {};
        const Mark& m = marks_[markOf_[slot] - 1];
        transform = **m.mapAt * transform;
        return **m.shadowAt;
    }

private:
    struct Target {
        const SceneObject* object;
        int depth;
        uint32_t entries;        // how many entries it has
        const Shadow* shadowAt;  // the shadow it casts: its one entry's, or `shadow`
        Shadow shadow;           // with several entries, the strongest of theirs
        bool mapped;             // this frame's first entry is in its map
    };
    // What applies to one object, as of the last layout: the targets at and above it, the
    // innermost first, as a run of `chains_`, and where the map they make together is and
    // the shadow it casts, so that a drawing under them finds both in one step.
    struct Mark {
        uint32_t slot = 0;  // the object's handle slot
        uint32_t chainStart = 0;
        uint16_t chainLength = 0;
        uint32_t map = 0;  // in `mapAt_`
        // Where to find the map (in `mapAt_`) and the shadow cast (the `shadowAt` of the
        // target the object is itself, or `noShadowAt_`): places that stay put until the
        // next layout, though what is in them changes.
        const Affine2* const* mapAt = nullptr;
        const Shadow* const* shadowAt = nullptr;
    };
    // Up to four running curves of one shape, lane by lane as the shape works them out: a
    // copy of their entries' numbers, made when the curves are grouped (and kept up as one is
    // played again). Lanes past `count` stay at rest.
    struct Block {
        EffectCurve::Lanes in;  // the parameters; the progress and positions of this frame
        double start[4];
        float seconds[4];
        const Transform* target[4];
        uint32_t entry[4];
        uint32_t count;

        // Lane `k` takes the curve of `e`: its start, length and parameters.
        void Take(uint32_t k, const Entry& e) {
            start[k] = e.start;
            seconds[k] = e.curve.seconds;
            for (int p = 0; p < EffectCurve::kParams; ++p) in.params[p][k] = e.curve.params[p];
        }
    };
    // The running curves of one shape: a run of `blocks_`.
    struct CurveGroup {
        const EffectCurve::Shape* shape;
        uint32_t begin, end;
    };
    // An entry of a target with several, for the frame's composition.
    struct Composed {
        uint32_t target;
        const Affine2* map;
        const Shadow* shadow;
    };
    // The entry `owner` keeps on `target`, made when it keeps none; `hint` as for Set.
    Entry& EntryFor(SceneObject& target, const void* owner, std::string_view kind, size_t* hint);
    // Gives `e` the fixed effect `effect`, and its map, ending a curve it played.
    void Fix(Entry& e, const DrawEffect& effect) {
        e.effect = effect;
        e.map = effect.Map();
        e.shadow = effect.Cast();
        if (e.curve.shape) {
            e.curve = {};
            curvesChanged_ = true;
        }
    }
    // The progress at `now` of a curve of `seconds` from `start`: 0 at its start, 1 or more
    // once it is over.
    static float Progress(double start, float seconds, double now) {
        return seconds > 0.f ? static_cast<float>(now - start) / seconds : 1.f;
    }
    // Drops the entries whose target is gone and lays out the rest; false when none is left.
    bool LayOut(uint64_t hierarchyStamp);
    void Layout();
    // Copies the running curves side by side, those of one shape together.
    void GroupCurves();
    // Sets where each target's map and shadow are found.
    void PointAtMaps();
    // Sets where each mark's map is found.
    void PointMarks();
    // Works out every running curve's map and shadow at `now`; true when one of them is over.
    bool WorkOutCurves(double now);
    void CloseHoles();
    void MarkTree(const SceneObject& root, uint32_t target);

    // Mutable: a curve's effect is worked out for the state dump only when it is asked for.
    mutable std::vector<Entry> entries_;
    mutable bool effectsStale_ = false;
    double lastFrame_ = 0.0;       // the game time of the last frame's curves
    std::vector<uint32_t> runOf_;  // by entry: its curve's block times four, and its lane
    std::vector<Block> blocks_;
    std::vector<CurveGroup> groups_;
    // Each running curve's map and shadow this frame, four to a block.
    std::vector<Affine2> curveMaps_;
    std::vector<Shadow> curveShadows_;
    bool curvesChanged_ = false;
    std::vector<uint32_t> entryTarget_;  // by entry: its target's index
    std::vector<Target> targets_;
    std::vector<const SceneObject*> walk_;
    // The marks side by side, and where each object slot's is (one more than its index; 0:
    // none): the draw loop looks up every drawing's slot, and four bytes a slot keep that
    // to few cache lines.
    std::vector<Mark> marks_;
    std::vector<uint32_t> markOf_;
    std::vector<uint32_t> chains_;
    std::vector<uint32_t> scratch_;
    std::vector<uint32_t> nested_;  // the marks of slots with more than one target above them
    // Where this frame's maps are, each target's and then each nested slot's: a target with
    // one entry has that entry's map, most of them; one with several has theirs composed in
    // `maps_`, and so has each nested slot. As of the last layout (entries do not move until
    // the next).
    std::vector<const Affine2*> mapAt_;
    std::vector<Affine2> maps_;
    const Shadow noShadow_{};
    const Shadow* const noShadowAt_ = &noShadow_;
    std::vector<Composed> composed_;  // in the entries' order
    uint64_t laidOutStamp_ = 0;       // the hierarchy stamp of the last layout
    bool targetsChanged_ = true;
    std::vector<Presenter*> awake_;  // null: went to sleep this frame
    size_t asleepInList_ = 0;
    bool stepping_ = false;
};

}  // namespace sv
