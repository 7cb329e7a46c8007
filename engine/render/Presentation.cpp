#include "engine/render/Presentation.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawEntry.h"

namespace sv {

Affine2 DrawEffect::Map() const {
    // Move the pivot to the origin, scale along the world axes, turn, then move back and on.
    const Affine2 toOrigin{1.f, 0.f, 0.f, 1.f, -pivot.x, -pivot.y};
    const Affine2 scaled{scale.x, 0.f, 0.f, scale.y, 0.f, 0.f};
    const Vec2 to = pivot + offset;
    const Affine2 turned = rotation == 0.f ? Affine2{1.f, 0.f, 0.f, 1.f, to.x, to.y}
                                           : Affine2::FromTRS(to, rotation, {1.f, 1.f});
    return turned * scaled * toOrigin;
}

bool DrawEffect::IsIdentity() const {
    return offset.x == 0.f && offset.y == 0.f && scale.x == 1.f && scale.y == 1.f && rotation == 0.f &&
           shadow <= 0.f;
}

void Presentation::Set(SceneObject& target, const void* owner, std::string_view kind,
                       const DrawEffect& effect, size_t* hint) {
    auto update = [&](Entry& e) {
        if (e.target.get() != &target) e.target = &target;
        if (e.kind != kind) e.kind = std::string(kind);
        e.effect = effect;
    };
    if (hint && *hint < entries_.size() && entries_[*hint].owner == owner) return update(entries_[*hint]);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == owner) {
            if (hint) *hint = i;
            return update(entries_[i]);
        }
    if (hint) *hint = entries_.size();
    entries_.push_back({Handle<SceneObject>(&target), owner, std::string(kind), effect});
}

void Presentation::Clear(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
}

bool Presentation::BeginFrame() {
    std::erase_if(entries_, [](const Entry& e) { return !e.target.get(); });
    if (entries_.empty()) return false;
    ++frame_;
    targets_.clear();
    for (const Entry& e : entries_) {
        const SceneObject* o = e.target.get();
        auto same =
            std::find_if(targets_.begin(), targets_.end(), [o](const Target& t) { return t.object == o; });
        if (same == targets_.end()) {
            int depth = 0;
            for (const SceneObject* p = o->transform().parent(); p; p = p->transform().parent()) ++depth;
            targets_.push_back({o, depth, e.effect.Map(), e.effect.shadow, e.effect.shadowOffset});
            continue;
        }
        // Several owners on one object: their effects compose in the order they were set.
        same->map = e.effect.Map() * same->map;
        if (e.effect.shadow > same->shadow) {
            same->shadow = e.effect.shadow;
            same->shadowOffset = e.effect.shadowOffset;
        }
    }
    // The deepest first, so that an outer target's map comes after an inner one's and the
    // outermost shadow is the one kept.
    // Stable, and in place: the targets are few, and a stable sort's buffer would be an
    // allocation every frame.
    for (size_t i = 1; i < targets_.size(); ++i)
        for (size_t j = i; j > 0 && targets_[j - 1].depth < targets_[j].depth; --j)
            std::swap(targets_[j - 1], targets_[j]);
    for (const Target& t : targets_) MarkTree(*t.object, t, t.object->handleId().index);
    return true;
}

void Presentation::MarkTree(const SceneObject& root, const Target& t, uint32_t rootSlot) {
    walk_.clear();
    walk_.push_back(&root);
    while (!walk_.empty()) {
        const SceneObject* o = walk_.back();
        walk_.pop_back();
        const uint32_t slot = o->handleId().index;
        if (slot >= marks_.size()) marks_.resize(std::max<size_t>(slot + 1, marks_.size() * 2));
        Mark& m = marks_[slot];
        if (m.frame != frame_) {
            m.frame = frame_;
            m.map = t.map;
            m.shadow = {};
        } else {
            m.map = t.map * m.map;
        }
        // Only what the target itself draws casts the shadow: a part's own shadow would fall
        // on the parts drawn behind it.
        if (t.shadow > 0.f && slot == rootSlot)
            m.shadow = {std::max(m.shadow.alpha, t.shadow), t.shadowOffset};
        for (const SceneObject* child : o->transform().children()) walk_.push_back(child);
    }
}

Presentation::Shadow Presentation::Apply(const SceneObject& object, DrawEntry& e) const {
    const uint32_t slot = object.handleId().index;
    if (slot >= marks_.size() || marks_[slot].frame != frame_) return {};
    const Mark& m = marks_[slot];
    e.transform = m.map * e.transform;
    return m.shadow;
}

}  // namespace sv
