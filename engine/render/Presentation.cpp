#include "engine/render/Presentation.h"

#include <algorithm>
#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawEntry.h"

namespace sv {

Presenter::~Presenter() {
    if (presentation_) presentation_->Sleep(*this);
}

Presentation::~Presentation() {
    for (Presenter* p : awake_)
        if (p) p->presentation_ = nullptr;
}

void Presentation::Wake(Presenter& p) {
    if (p.presentation_) return;
    p.presentation_ = this;
    p.slot_ = awake_.size();
    awake_.push_back(&p);
}

void Presentation::Sleep(Presenter& p) {
    if (p.presentation_ != this) return;
    p.presentation_ = nullptr;
    // A hole, closed after the step: the list may be being walked.
    awake_[p.slot_] = nullptr;
    ++asleepInList_;
    if (!stepping_) CloseHoles();
}

void Presentation::CloseHoles() {
    if (asleepInList_ == 0) return;
    // Keeping the order of waking.
    size_t kept = 0;
    for (Presenter* p : awake_)
        if (p) {
            p->slot_ = kept;
            awake_[kept++] = p;
        }
    awake_.resize(kept);
    asleepInList_ = 0;
}

void Presentation::StepPresenters() {
    if (!stepping_) {
        stepping_ = true;
        // By index: a presenter may wake another one, which then is stepped this frame too.
        for (size_t i = 0; i < awake_.size(); ++i)
            if (Presenter* p = awake_[i]) p->Present();
        stepping_ = false;
    }
    CloseHoles();
}

Presentation::Entry& Presentation::EntryFor(SceneObject& target, const void* owner, std::string_view kind,
                                            size_t* hint) {
    auto reuse = [&](Entry& e) -> Entry& {
        if (!(e.target.id() == target.handleId())) {
            e.target = &target;
            targetsChanged_ = true;
        }
        if (e.kind != kind) e.kind = std::string(kind);
        return e;
    };
    if (hint && *hint < entries_.size() && entries_[*hint].owner == owner) return reuse(entries_[*hint]);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == owner) {
            if (hint) *hint = i;
            return reuse(entries_[i]);
        }
    if (hint) *hint = entries_.size();
    Entry& e = entries_.emplace_back();
    e.target = &target;
    e.owner = owner;
    e.kind = std::string(kind);
    targetsChanged_ = true;
    return e;
}

void Presentation::Set(SceneObject& target, const void* owner, std::string_view kind,
                       const DrawEffect& effect, size_t* hint) {
    Fix(EntryFor(target, owner, kind, hint), effect);
}

void Presentation::Play(SceneObject& target, const void* owner, std::string_view kind,
                        const EffectCurve& curve, double start, size_t* hint) {
    assert(curve.shape && curve.shape->one);
    Entry& e = EntryFor(target, owner, kind, hint);
    if (e.curve.shape != curve.shape) curvesChanged_ = true;
    e.curve = curve;
    e.start = start;
    if (!curvesChanged_ && !targetsChanged_) {
        // Played again: the frame's copy starts again too.
        const uint32_t run = runOf_[static_cast<size_t>(&e - entries_.data())];
        blocks_[run / 4].Take(run % 4, e);
    }
    // What the state dump shows until the next frame works it out.
    e.effect = {};
    curve.shape->one(0.f, target.transform().position().xy(), curve.params, e.effect);
}

void Presentation::Clear(const void* owner) {
    if (std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; }) > 0)
        targetsChanged_ = true;
}

const std::vector<Presentation::Entry>& Presentation::entries() const {
    if (effectsStale_) {
        effectsStale_ = false;
        for (Entry& e : entries_)
            if (const SceneObject* o = e.target.get(); o && e.curve.shape) {
                const float t = std::clamp(Progress(e.start, e.curve.seconds, lastFrame_), 0.f, 1.f);
                e.effect = {};
                e.curve.shape->one(t, o->transform().position().xy(), e.curve.params, e.effect);
            }
    }
    return entries_;
}

bool Presentation::BeginFrame(uint64_t hierarchyStamp, double now, size_t slots) {
    if (entries_.empty()) return false;
    if (targetsChanged_ || hierarchyStamp != laidOutStamp_) {
        if (!LayOut(hierarchyStamp)) return false;
    } else if (curvesChanged_) {
        GroupCurves();
        PointAtMaps();
    }
    if (WorkOutCurves(now)) {
        // A curve that is over lets go of its target, and goes with the targets that are gone.
        for (const Block& b : blocks_)
            for (uint32_t k = 0; k < b.count; ++k)
                if (!(Progress(b.start[k], b.seconds[k], now) < 1.f)) entries_[b.entry[k]].target = {};
        if (!LayOut(hierarchyStamp)) return false;
        // The rest, in their new places.
        WorkOutCurves(now);
    }
    effectsStale_ = true;
    // Several owners on one object compose in the order they were set, and the strongest
    // shadow is the one cast; most objects have one, whose map and shadow are its own.
    for (const Composed& c : composed_) targets_[c.target].mapped = false;
    for (const Composed& c : composed_) {
        Target& t = targets_[c.target];
        Affine2& map = maps_[c.target];
        if (!t.mapped || c.shadow->alpha > t.shadow.alpha) t.shadow = *c.shadow;
        map = t.mapped ? *c.map * map : *c.map;
        t.mapped = true;
    }
    for (size_t n = 0; n < nested_.size(); ++n) {
        const Mark& m = marks_[nested_[n]];
        Affine2 map = *mapAt_[chains_[m.chainStart]];
        for (uint32_t k = 1; k < m.chainLength; ++k) map = *mapAt_[chains_[m.chainStart + k]] * map;
        maps_[m.map] = map;
    }
    // The slots made since the layout are under no target.
    if (markOf_.size() < slots) markOf_.resize(slots, 0);
    return true;
}

bool Presentation::WorkOutCurves(double now) {
    lastFrame_ = now;
    bool over = false;
    for (const CurveGroup& group : groups_) {
        for (uint32_t at = group.begin; at < group.end; ++at) {
            Block& b = blocks_[at];
            // Each curve's progress, clamped for its shape (a curve that is over is dropped,
            // whatever its last effect), and where its target is.
            for (uint32_t k = 0; k < b.count; ++k) {
                const float t = Progress(b.start[k], b.seconds[k], now);
                over |= !(t < 1.f);
                b.in.t[k] = std::min(t, 1.f);
                const Vec3 anchor = b.target[k]->position();
                b.in.anchorX[k] = anchor.x;
                b.in.anchorY[k] = anchor.y;
            }
            Affine2* maps = curveMaps_.data() + 4 * at;
            Shadow* shadows = curveShadows_.data() + 4 * at;
            if (group.shape->four) {
                // Four side by side: each curve's effect and map is a long chain of dependent
                // operations, and four chains side by side take as long as one.
                group.shape->four(b.in, maps, shadows);
                continue;
            }
            for (uint32_t k = 0; k < b.count; ++k) {
                float params[EffectCurve::kParams];
                for (int p = 0; p < EffectCurve::kParams; ++p) params[p] = b.in.params[p][k];
                DrawEffect effect;
                group.shape->one(b.in.t[k], {b.in.anchorX[k], b.in.anchorY[k]}, params, effect);
                maps[k] = effect.Map();
                shadows[k] = effect.Cast();
            }
        }
    }
    return over;
}

bool Presentation::LayOut(uint64_t hierarchyStamp) {
    // A target goes only with a change of the hierarchy, or when its curve is over.
    std::erase_if(entries_, [](const Entry& e) { return !e.target.get(); });
    if (entries_.empty()) return false;
    laidOutStamp_ = hierarchyStamp;
    targetsChanged_ = false;
    Layout();
    GroupCurves();
    PointAtMaps();
    PointMarks();
    return true;
}

void Presentation::GroupCurves() {
    curvesChanged_ = false;
    // The shapes in the order they first appear, each one's curves in the entries' order.
    groups_.clear();
    for (const Entry& e : entries_)
        if (e.curve.shape && std::none_of(groups_.begin(), groups_.end(),
                                          [&](const CurveGroup& g) { return g.shape == e.curve.shape; }))
            groups_.push_back({e.curve.shape, 0, 0});
    blocks_.clear();
    runOf_.assign(entries_.size(), 0);
    for (CurveGroup& g : groups_) {
        g.begin = static_cast<uint32_t>(blocks_.size());
        for (uint32_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            if (e.curve.shape != g.shape) continue;
            if (blocks_.size() == g.begin || blocks_.back().count == 4) blocks_.push_back(Block{});
            Block& b = blocks_.back();
            const uint32_t k = b.count++;
            runOf_[i] = static_cast<uint32_t>(4 * (blocks_.size() - 1) + k);
            b.Take(k, e);
            b.target[k] = &targets_[entryTarget_[i]].object->transform();
            b.entry[k] = i;
        }
        g.end = static_cast<uint32_t>(blocks_.size());
    }
    curveMaps_.resize(4 * blocks_.size());
    curveShadows_.resize(4 * blocks_.size());
}

void Presentation::PointAtMaps() {
    mapAt_.resize(maps_.size());
    for (size_t m = 0; m < maps_.size(); ++m) mapAt_[m] = &maps_[m];
    for (Target& t : targets_) t.shadowAt = &t.shadow;
    composed_.clear();
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const Affine2* map = e.curve.shape ? &curveMaps_[runOf_[i]] : &e.map;
        const Shadow* shadow = e.curve.shape ? &curveShadows_[runOf_[i]] : &e.shadow;
        Target& t = targets_[entryTarget_[i]];
        if (t.entries > 1) {
            composed_.push_back({entryTarget_[i], map, shadow});
        } else {
            mapAt_[entryTarget_[i]] = map;
            t.shadowAt = shadow;
        }
    }
}

void Presentation::PointMarks() {
    for (Mark& m : marks_) m.mapAt = &mapAt_[m.map];
}

void Presentation::Layout() {
    for (const Mark& m : marks_) markOf_[m.slot] = 0;
    marks_.clear();
    targets_.clear();
    entryTarget_.clear();
    for (const Entry& e : entries_) {
        const SceneObject* o = e.target.get();
        size_t at = 0;
        while (at < targets_.size() && targets_[at].object != o) ++at;
        if (at == targets_.size()) {
            int depth = 0;
            for (const SceneObject* p = o->transform().parent(); p; p = p->transform().parent()) ++depth;
            targets_.push_back({o, depth, 0, nullptr, {}, false});
        }
        ++targets_[at].entries;
        entryTarget_.push_back(static_cast<uint32_t>(at));
    }
    // The deepest first, so that an inner target's map applies before an outer one's.
    // Stable, and in place: the targets are few, and a stable sort's buffer would be an
    // allocation at every layout. The entries follow their targets.
    std::vector<uint32_t>& order = scratch_;  // old index by new place
    order.resize(targets_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
    for (size_t i = 1; i < targets_.size(); ++i)
        for (size_t j = i; j > 0 && targets_[j - 1].depth < targets_[j].depth; --j) {
            std::swap(targets_[j - 1], targets_[j]);
            std::swap(order[j - 1], order[j]);
        }
    for (uint32_t& t : entryTarget_)
        t = static_cast<uint32_t>(std::find(order.begin(), order.end(), t) - order.begin());

    chains_.clear();
    nested_.clear();
    for (uint32_t t = 0; t < targets_.size(); ++t) MarkTree(*targets_[t].object, t);
    maps_.resize(targets_.size() + nested_.size());
}

void Presentation::MarkTree(const SceneObject& root, uint32_t target) {
    // Each object's chain is a run of `chains_`: an object under a second, outer target
    // gets its run copied to the end with the outer target added.
    walk_.clear();
    walk_.push_back(&root);
    while (!walk_.empty()) {
        const SceneObject* o = walk_.back();
        walk_.pop_back();
        const uint32_t slot = o->handleId().index;
        if (slot >= markOf_.size()) markOf_.resize(std::max<size_t>(slot + 1, markOf_.size() * 2), 0);
        if (markOf_[slot] == 0) {
            Mark m;
            m.slot = slot;
            m.chainStart = static_cast<uint32_t>(chains_.size());
            m.chainLength = 1;
            m.map = target;
            // Targets are marked the deepest first, so an object that is a target is first
            // marked as its own; only then does it cast a shadow.
            m.shadowAt = o == &root ? &targets_[target].shadowAt : &noShadowAt_;
            marks_.push_back(m);
            markOf_[slot] = static_cast<uint32_t>(marks_.size());
            chains_.push_back(target);
        } else {
            const uint32_t at = markOf_[slot] - 1;
            Mark& m = marks_[at];
            const uint32_t start = static_cast<uint32_t>(chains_.size());
            for (uint32_t k = 0; k < m.chainLength; ++k) chains_.push_back(chains_[m.chainStart + k]);
            chains_.push_back(target);
            if (m.chainLength == 1) {
                // Its own map, after the targets' (all of which are known by now).
                m.map = static_cast<uint32_t>(targets_.size() + nested_.size());
                nested_.push_back(at);
            }
            m.chainStart = start;
            ++m.chainLength;
        }
        for (const SceneObject* child : o->transform().children()) walk_.push_back(child);
    }
}

}  // namespace sv
