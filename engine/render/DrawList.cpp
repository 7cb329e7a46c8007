/*
 * Collects a frame's entries in the order added and sorts small keys instead of the entries
 * themselves; order_ then holds the back-to-front indices that readers go through. A frame runs
 * Clear, then Add or Begin with Commit, then Sort, then AddOnTop. Entries committed but not yet
 * sorted are invisible to size(), iteration and IndexOf.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace sv {

// The backdrop colour is not reset here and carries over to the next frame.
void DrawList::Clear(Vec2 screenSize) {
    entries_.clear();
    order_.clear();
    sort_.clear();
    points_.clear();
    particles_.clear();
    text_.clear();
    screenSize_ = screenSize;
}

void DrawList::Add(const DrawEntry& e, uint32_t hierarchy, uint32_t sub) {
    entries_.push_back(e);
    Commit(hierarchy, sub);
}

void DrawList::Commit(uint32_t hierarchy, uint32_t sub) {
    // Takes the last entry, so nothing else may be added between Begin and Commit.
    const DrawEntry& e = entries_.back();
    // Flip the sign bit so that signed values compare as unsigned ones.
    const uint64_t layer = static_cast<uint32_t>(e.sortingLayer) ^ 0x80000000u;
    // For example, -1 becomes 0x7FFFFFFF and 0 becomes 0x80000000, so -1 sorts behind 0.
    const uint64_t order = static_cast<uint32_t>(e.sortingOrder) ^ 0x80000000u;
    const uint32_t index = static_cast<uint32_t>(entries_.size() - 1);
    sort_.push_back({(layer << 32) | order, (static_cast<uint64_t>(hierarchy) << 32) | sub, index});
}

uint32_t DrawList::AddPoint(Vec2 p) {
    points_.push_back(p);
    return static_cast<uint32_t>(points_.size() - 1);
}

uint32_t DrawList::AddParticle(const ParticleQuad& q) {
    particles_.push_back(q);
    return static_cast<uint32_t>(particles_.size() - 1);
}

uint32_t DrawList::AddText(std::string_view s) {
    const uint32_t at = static_cast<uint32_t>(text_.size());
    text_.insert(text_.end(), s.begin(), s.end());
    return at;
}

void DrawList::Sort() {
    // std::sort does not keep equal items in order, so entries sharing all four keys have no fixed
    // order.
    auto less = [](const SortItem& a, const SortItem& b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; };
    // A still scene adds its entries in last frame's order (see RenderModule), so the
    // common case is already sorted.
    if (!std::is_sorted(sort_.begin(), sort_.end(), less)) std::sort(sort_.begin(), sort_.end(), less);
    order_.resize(sort_.size());
    for (size_t i = 0; i < sort_.size(); ++i) order_[i] = sort_[i].index;
}

void DrawList::AddOnTop(const DrawEntry& e) {
    // Must follow Sort, which rewrites order_ from the sort keys; this entry has none. The index
    // is taken before the push, when the size equals the new entry's position.
    order_.push_back(static_cast<uint32_t>(entries_.size()));
    entries_.push_back(e);
}

int DrawList::IndexOf(const Component* source) const {
    for (size_t i = 0; i < order_.size(); ++i)
        if (entries_[order_[i]].source == source) return static_cast<int>(i);
    return -1;
}

const DrawEntry* DrawList::Find(const Component* source) const {
    const int i = IndexOf(source);
    return i < 0 ? nullptr : &(*this)[static_cast<size_t>(i)];
}

}  // namespace sv
