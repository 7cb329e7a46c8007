#include "frontend/sdl/GlAtlas.h"

#include <algorithm>
#include <cassert>

namespace sv {

GlAtlas::GlAtlas(int pageSize, int maxSize) : pageSize_(std::min(pageSize, maxSize)), maxSize_(maxSize) {
    assert(pageSize_ > kWhite + 2 * kPad);
    slots_.reserve(1024);
    shelves_.reserve(256);
    Reset();
}

const GlAtlas::Slot* GlAtlas::Find(uint64_t serial) const {
    const auto it = slots_.find(serial);
    return it == slots_.end() ? nullptr : &it->second;
}

const GlAtlas::Slot& GlAtlas::Place(uint64_t serial, int width, int height) {
    assert(width >= 1 && height >= 1 && width + 2 * kPad <= maxSize_ && height + 2 * kPad <= maxSize_);
    const int w = width + 2 * kPad, h = height + 2 * kPad;
    Slot slot{0, 0, 0, width, height};
    auto put = [&](int page, int x, int y) {
        slot.page = page, slot.x = x + kPad, slot.y = y + kPad;
        return std::cref(slots_.insert_or_assign(serial, slot).first->second);
    };
    if (w > pageSize_ || h > pageSize_) {
        // Larger than a page: a page of its own, with its white block beside it.
        pages_.push_back({w + kWhite, std::max(h, kWhite)});
        return put(static_cast<int>(pages_.size()) - 1, kWhite, 0);
    }
    // The shelf that wastes least height, among those tall enough with room left.
    int best = -1;
    for (int i = 0; i < static_cast<int>(shelves_.size()); ++i) {
        const Shelf& s = shelves_[static_cast<size_t>(i)];
        if (s.height >= h && pageSize_ - s.x >= w &&
            (best < 0 || s.height < shelves_[static_cast<size_t>(best)].height))
            best = i;
    }
    // A new shelf of the image's own height, at the bottom of `page`, or -1 when none fits.
    auto openShelf = [&](int page) {
        int top = 0;
        for (const Shelf& s : shelves_)
            if (s.page == page) top = std::max(top, s.y + s.height);
        // The white block sits at the start of a page's first shelf.
        const int height = top == 0 ? std::max(h, kWhite) : h;
        const int x = top == 0 ? kWhite : 0;
        if (pageSize_ - top < height) return -1;
        shelves_.push_back({page, top, height, x});
        return pageSize_ - x >= w ? static_cast<int>(shelves_.size()) - 1 : -1;
    };
    // A shelf much taller than the image would waste most of itself: a new shelf is better
    // where there is room for one.
    auto wasteful = [&] { return best < 0 || shelves_[static_cast<size_t>(best)].height > h + h / 2; };
    for (int p = 0; p < static_cast<int>(pages_.size()) && wasteful(); ++p) {
        if (pages_[static_cast<size_t>(p)].width != pageSize_) continue;
        if (const int s = openShelf(p); s >= 0) best = s;
    }
    if (best < 0) {
        pages_.push_back({pageSize_, pageSize_});
        best = openShelf(static_cast<int>(pages_.size()) - 1);
        assert(best >= 0);
    }
    Shelf& shelf = shelves_[static_cast<size_t>(best)];
    const int x = shelf.x;
    shelf.x += w;
    return put(shelf.page, x, shelf.y);
}

void GlAtlas::Reset() {
    pages_.clear();
    shelves_.clear();
    slots_.clear();
    // Page 0 is always there, so that plain fills have a white block before any image came.
    pages_.push_back({pageSize_, pageSize_});
    shelves_.push_back({0, 0, kWhite, kWhite});
}

}  // namespace sv
