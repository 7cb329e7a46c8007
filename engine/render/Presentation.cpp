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
    const Affine2 turned = Affine2::FromTRS({pivot.x + offset.x, pivot.y + offset.y}, rotation, {1.f, 1.f});
    return turned * scaled * toOrigin;
}

bool DrawEffect::IsIdentity() const {
    return offset.x == 0.f && offset.y == 0.f && scale.x == 1.f && scale.y == 1.f && rotation == 0.f &&
           shadow <= 0.f;
}

void Presentation::Set(SceneObject& target, const void* owner, std::string_view kind,
                       const DrawEffect& effect) {
    for (Entry& e : entries_)
        if (e.owner == owner) {
            e.target = &target;
            if (e.kind != kind) e.kind = std::string(kind);
            e.effect = effect;
            return;
        }
    entries_.push_back({Handle<SceneObject>(&target), owner, std::string(kind), effect});
}

void Presentation::Clear(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
}

bool Presentation::BeginFrame() {
    std::erase_if(entries_, [](const Entry& e) { return !e.target.get(); });
    targets_.clear();
    for (const Entry& e : entries_) {
        const SceneObject* o = e.target.get();
        const uint32_t slot = o->handleId().index;
        if (slot >= marks_.size()) marks_.resize(std::max<size_t>(slot + 1, marks_.size() * 2), 0);
        if (marks_[slot] == 0) {
            targets_.push_back({slot, e.effect.Map(), e.effect.shadow, e.effect.shadowOffset});
            marks_[slot] = static_cast<uint32_t>(targets_.size());
            continue;
        }
        // Several owners on one object: their effects compose in the order they were set.
        Target& t = targets_[marks_[slot] - 1];
        t.map = e.effect.Map() * t.map;
        if (e.effect.shadow > t.shadow) {
            t.shadow = e.effect.shadow;
            t.shadowOffset = e.effect.shadowOffset;
        }
    }
    return !targets_.empty();
}

Presentation::Shadow Presentation::Apply(const SceneObject& object, DrawEntry& e) const {
    Shadow shadow;
    for (const SceneObject* o = &object; o; o = o->transform().parent()) {
        const uint32_t slot = o->handleId().index;
        if (slot >= marks_.size() || marks_[slot] == 0) continue;
        const Target& t = targets_[marks_[slot] - 1];
        e.transform = t.map * e.transform;
        if (t.shadow > 0.f) {
            shadow.alpha = std::max(shadow.alpha, t.shadow);
            shadow.offset = t.shadowOffset;
            shadow.rootSlot = slot;
        }
    }
    return shadow;
}

void Presentation::EndFrame() {
    for (const Target& t : targets_) marks_[t.slot] = 0;
}

}  // namespace sv
