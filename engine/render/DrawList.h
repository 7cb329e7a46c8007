#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/DrawEntry.h"

namespace sv {

// Everything one frame draws, back to front: the world's renderers and the UI sorted by
// (sorting layer, sorting order, hierarchy order), then the GUI pass on top. The render
// module rebuilds it at the end of every frame; the frontend only executes it:
//   for (const DrawEntry& e : list) { ... }   // e.space says world or screen pixels
// Its storage is kept between frames, so a steady scene allocates nothing.
class DrawList {
public:
    class Iterator {
    public:
        Iterator(const DrawList& list, size_t i) : list_(&list), i_(i) {}
        const DrawEntry& operator*() const { return (*list_)[i_]; }
        const DrawEntry* operator->() const { return &(*list_)[i_]; }
        Iterator& operator++() { return ++i_, *this; }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

    private:
        const DrawList* list_;
        size_t i_;
    };

    // Number of entries.
    size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    // Entry `i` back to front.
    const DrawEntry& operator[](size_t i) const { return entries_[order_[i]]; }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

    // The screen size in pixels the list was built for.
    Vec2 screenSize() const { return screenSize_; }
    // The colour around the picture, for the bars of a window of another shape.
    Color backdrop() const { return backdrop_; }
    void SetBackdrop(Color c) { backdrop_ = c; }
    // A line entry's points (world units).
    std::span<const Vec2> points(const DrawEntry& e) const { return {points_.data() + e.first, e.count}; }
    // A particle entry's quads.
    std::span<const ParticleQuad> particles(const DrawEntry& e) const {
        return {particles_.data() + e.first, e.count};
    }
    // A text entry's characters (UTF-8).
    std::string_view text(const DrawEntry& e) const { return {text_.data() + e.first, e.count}; }

    // Position back to front of the first entry drawn by `source`, or -1.
    int IndexOf(const Component* source) const;
    // The first entry drawn by `source`, or null.
    const DrawEntry* Find(const Component* source) const;

    // ---- building (the render module)
    // Empties the list for a new frame, keeping its storage.
    void Clear(Vec2 screenSize);
    // Adds an entry that sorts by (layer, order, hierarchy, sub), all ascending back to front.
    void Add(const DrawEntry& e, uint32_t hierarchy, uint32_t sub);
    // Starts a new, cleared entry in place; then either Commit it (sorted as by Add) or Cancel it.
    DrawEntry& Begin() { return entries_.emplace_back(); }
    void Commit(uint32_t hierarchy, uint32_t sub);
    void Cancel() { entries_.pop_back(); }
    // Appends line points / particle quads / text and returns where they start.
    uint32_t AddPoint(Vec2 p);
    uint32_t AddParticle(const ParticleQuad& q);
    uint32_t AddText(std::string_view s);
    // Sorts what was added; entries added after this come in front in the order added.
    void Sort();
    // Adds an entry on top of everything sorted so far.
    void AddOnTop(const DrawEntry& e);
    // Points, quads and text bytes held (for tests of the reuse of storage).
    size_t pointCount() const { return points_.size(); }

private:
    struct SortItem {
        uint64_t hi;  // layer, order
        uint64_t lo;  // hierarchy, sub
        uint32_t index;
    };
    std::vector<DrawEntry> entries_;  // in the order added
    std::vector<uint32_t> order_;     // indices into entries_, back to front
    std::vector<SortItem> sort_;
    std::vector<Vec2> points_;
    std::vector<ParticleQuad> particles_;
    std::vector<char> text_;
    Vec2 screenSize_{};
    Color backdrop_ = Color::Black();
};

}  // namespace sv
