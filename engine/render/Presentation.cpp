#include "engine/render/Presentation.h"

#include <algorithm>
#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawEntry.h"

namespace sv {

bool DrawEffect::IsIdentity() const {
    return offset.x == 0.f && offset.y == 0.f && scale.x == 1.f && scale.y == 1.f && rotation == 0.f &&
           shadow <= 0.f;
}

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
    e.effect = effect;
    e.curve = {};
}

void Presentation::Play(SceneObject& target, const void* owner, std::string_view kind,
                        const EffectCurve& curve, double start, size_t* hint) {
    assert(curve.shape);
    Entry& e = EntryFor(target, owner, kind, hint);
    e.curve = curve;
    e.start = start;
    // What the state dump shows until the next frame works it out again.
    e.effect = {};
    curve.shape(0.f, target.transform().position().xy(), curve.params, e.effect);
}

void Presentation::Clear(const void* owner) {
    if (std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; }) > 0)
        targetsChanged_ = true;
}

bool Presentation::BeginFrame(uint64_t hierarchyStamp, double now) {
    if (entries_.empty()) return false;
    // A curve that is over lets go of its target, and goes with the targets that are gone.
    for (Entry& e : entries_)
        if (e.curve.shape && !((e.progress = Progress(e, now)) < 1.f)) {
            e.target = {};
            targetsChanged_ = true;
        }
    if (targetsChanged_ || hierarchyStamp != laidOutStamp_) {
        // A target goes only with a change of the hierarchy.
        std::erase_if(entries_, [](const Entry& e) { return !e.target.get(); });
        if (entries_.empty()) return false;
        laidOutStamp_ = hierarchyStamp;
        targetsChanged_ = false;
        Layout();
    }
    // Each frame only the maps: several owners on one object compose in the order they were
    // set, and the strongest shadow is the one cast.
    for (Target& t : targets_) {
        t.shadow = {};
        t.mapped = false;
    }
    // The curves first, then the maps: each step of these is a chain of dependent float
    // operations, and two short loops let the processor overlap the steps of several entries
    // where one long one would wait on each in turn.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (Entry& entry = entries_[i]; entry.curve.shape) {
            entry.effect = {};
            entry.curve.shape(entry.progress, targets_[entryTarget_[i]].object->transform().position().xy(),
                              entry.curve.params, entry.effect);
        }
    for (size_t i = 0; i < entries_.size(); ++i) {
        const DrawEffect& e = entries_[i].effect;
        Target& t = targets_[entryTarget_[i]];
        Affine2& map = maps_[entryTarget_[i]];
        // Most targets have one effect: its map is theirs, with no product by the identity.
        map = t.mapped ? e.Map() * map : e.Map();
        t.mapped = true;
        if (e.shadow > t.shadow.alpha) t.shadow = {e.shadow, e.shadowOffset};
    }
    for (size_t n = 0; n < nested_.size(); ++n) {
        const Mark& m = marks_[nested_[n]];
        Affine2 map = maps_[chains_[m.chainStart]];
        for (uint32_t k = 1; k < m.chainLength; ++k) map = maps_[chains_[m.chainStart + k]] * map;
        maps_[m.map] = map;
    }
    return true;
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
            targets_.push_back({o, depth, {}, false});
        }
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
