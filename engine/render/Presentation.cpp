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
    Entry& e = EntryFor(target, owner, kind, hint);
    Fix(e, effect);
    if (e.curve.shape) curvesChanged_ = true;
    e.curve = {};
}

void Presentation::Play(SceneObject& target, const void* owner, std::string_view kind,
                        const EffectCurve& curve, double start, size_t* hint) {
    assert(curve.shape && curve.shape->one);
    Entry& e = EntryFor(target, owner, kind, hint);
    if (e.curve.shape != curve.shape) curvesChanged_ = true;
    e.curve = curve;
    e.start = start;
    // What the state dump shows and the draw list draws until the next frame works it out.
    e.progress = 0.f;
    e.anchor = target.transform().position().xy();
    DrawEffect effect;
    curve.shape->one(0.f, e.anchor, curve.params, effect);
    Fix(e, effect);
}

void Presentation::Clear(const void* owner) {
    if (std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; }) > 0)
        targetsChanged_ = true;
}

const std::vector<Presentation::Entry>& Presentation::entries() const {
    if (effectsStale_) {
        effectsStale_ = false;
        for (Entry& e : entries_)
            if (e.curve.shape) {
                e.effect = {};
                e.curve.shape->one(e.progress, e.anchor, e.curve.params, e.effect);
            }
    }
    return entries_;
}

bool Presentation::BeginFrame(uint64_t hierarchyStamp, double now) {
    if (entries_.empty()) return false;
    if (targetsChanged_ || hierarchyStamp != laidOutStamp_) {
        if (!LayOut(hierarchyStamp)) return false;
    } else if (curvesChanged_) {
        GroupCurves();
    }
    if (WorkOutCurves(now)) {
        // A curve that is over lets go of its target, and goes with the targets that are gone.
        for (Entry& e : entries_)
            if (e.curve.shape && !(e.progress < 1.f)) e.target = {};
        if (!LayOut(hierarchyStamp)) return false;
    }
    effectsStale_ = true;
    // Several owners on one object compose in the order they were set, and the strongest
    // shadow is the one cast; most objects have one, whose map and shadow are its own.
    for (const uint32_t i : composed_) targets_[entryTarget_[i]].mapped = false;
    for (const uint32_t i : composed_) {
        const Entry& e = entries_[i];
        Target& t = targets_[entryTarget_[i]];
        Affine2& map = maps_[entryTarget_[i]];
        if (!t.mapped || e.shadow.alpha > t.shadow.alpha) t.shadow = e.shadow;
        map = t.mapped ? e.map * map : e.map;
        t.mapped = true;
    }
    for (size_t n = 0; n < nested_.size(); ++n) {
        const Mark& m = marks_[nested_[n]];
        Affine2 map = *mapAt_[chains_[m.chainStart]];
        for (uint32_t k = 1; k < m.chainLength; ++k) map = *mapAt_[chains_[m.chainStart + k]] * map;
        maps_[m.map] = map;
    }
    return true;
}

bool Presentation::WorkOutCurves(double now) {
    bool over = false;
    // Where the curve in entry `i` is at `now`: its progress, clamped for its shape (a curve
    // that is over is dropped, whatever its last effect), and its target's position.
    auto where = [&](uint32_t i) -> Entry& {
        Entry& e = entries_[i];
        e.progress = Progress(e, now);
        over |= !(e.progress < 1.f);
        e.anchor = targets_[entryTarget_[i]].object->transform().position().xy();
        return e;
    };
    for (size_t g = 0; g < groupCount_; ++g) {
        const CurveGroup& group = groups_[g];
        const uint32_t* at = group.entries.data();
        const size_t n = group.entries.size();
        if (!group.shape->four) {
            for (size_t i = 0; i < n; ++i) {
                Entry& e = where(at[i]);
                DrawEffect effect;
                group.shape->one(std::min(e.progress, 1.f), e.anchor, e.curve.params, effect);
                e.map = effect.Map();
                e.shadow = {effect.shadow, effect.shadowOffset};
            }
            continue;
        }
        // Four at a time, the last four filled up with the group's last curve again: each
        // curve's effect and map is a long chain of dependent operations, and four chains
        // side by side take as long as one.
        for (size_t i = 0; i < n; i += 4) {
            EffectCurve::Lanes in;
            Entry* lane[4];
            for (int k = 0; k < 4; ++k) {
                Entry& e = where(at[std::min(i + k, n - 1)]);
                lane[k] = &e;
                in.t[k] = std::min(e.progress, 1.f);
                in.anchorX[k] = e.anchor.x;
                in.anchorY[k] = e.anchor.y;
                for (int p = 0; p < EffectCurve::kParams; ++p) in.params[p][k] = e.curve.params[p];
            }
            CurveMap<Float4> out;
            group.shape->four(in, out);
            for (size_t k = 0; k < std::min<size_t>(4, n - i); ++k) {
                lane[k]->map = {out.a[k], out.b[k], out.c[k], out.d[k], out.tx[k], out.ty[k]};
                lane[k]->shadow = {out.shadow[k], {out.shadowX[k], out.shadowY[k]}};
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
    return true;
}

void Presentation::GroupCurves() {
    curvesChanged_ = false;
    for (size_t g = 0; g < groupCount_; ++g) groups_[g].entries.clear();
    groupCount_ = 0;
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const EffectCurve::Shape* shape = entries_[i].curve.shape;
        if (!shape) continue;
        size_t g = 0;
        while (g < groupCount_ && groups_[g].shape != shape) ++g;
        if (g == groupCount_) {
            if (groupCount_ == groups_.size()) groups_.emplace_back();
            groups_[groupCount_++].shape = shape;
        }
        groups_[g].entries.push_back(i);
    }
}

void Presentation::Layout() {
    ++layout_;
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
    mapAt_.resize(maps_.size());
    for (size_t m = 0; m < maps_.size(); ++m) mapAt_[m] = &maps_[m];
    for (Target& t : targets_) t.shadowAt = &t.shadow;
    composed_.clear();
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        Target& t = targets_[entryTarget_[i]];
        if (t.entries > 1) {
            composed_.push_back(i);
        } else {
            mapAt_[entryTarget_[i]] = &entries_[i].map;
            t.shadowAt = &entries_[i].shadow;
        }
    }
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
        if (slot >= marks_.size()) marks_.resize(std::max<size_t>(slot + 1, marks_.size() * 2));
        Mark& m = marks_[slot];
        if (m.layout != layout_) {
            m = {layout_, static_cast<uint32_t>(chains_.size()), 1, o == &root, target, target};
            chains_.push_back(target);
        } else {
            const uint32_t start = static_cast<uint32_t>(chains_.size());
            for (uint32_t k = 0; k < m.chainLength; ++k) chains_.push_back(chains_[m.chainStart + k]);
            chains_.push_back(target);
            if (m.chainLength == 1) {
                // Its own map, after the targets' (all of which are known by now).
                m.map = static_cast<uint32_t>(targets_.size() + nested_.size());
                nested_.push_back(slot);
            }
            m.chainStart = start;
            ++m.chainLength;
        }
        for (const SceneObject* child : o->transform().children()) walk_.push_back(child);
    }
}

}  // namespace sv
