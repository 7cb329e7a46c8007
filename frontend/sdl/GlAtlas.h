#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sv {

// Where the images of the graphics card back end live: pages of one texture each, filled
// shelf by shelf. Every image keeps a gutter of `kPad` texels on each side (its edge texels
// repeated there by whoever uploads it), so that bilinear sampling at its border never reads
// a neighbour. A page that is full opens a new one; an image larger than a page gets a page
// of its own size. Each page keeps a white block at its origin for plain colour fills, so
// that those join the run of the page before them.
//   const GlAtlas::Slot* s = atlas.Find(serial);
//   if (!s) s = &atlas.Place(serial, w, h);   // then upload the texels at s->x, s->y
class GlAtlas {
public:
    // Where one image sits: its top-left texel (without the gutter) on page `page`.
    struct Slot {
        int page = 0;
        int x = 0, y = 0;
        int width = 0, height = 0;  // texels
    };
    struct Page {
        int width = 0, height = 0;  // texels
    };
    // Gutter around each image, in texels.
    static constexpr int kPad = 2;
    // Edge of the white block at every page's origin (texels, gutter included).
    static constexpr int kWhite = 4;

    // Pages of `pageSize` x `pageSize` texels (the largest image that shares a page is that
    // less its gutters); `maxSize`: the largest texture there can be.
    explicit GlAtlas(int pageSize = 2048, int maxSize = 16384);

    // The slot of the image with `serial`, or null when it has none.
    const Slot* Find(uint64_t serial) const;
    // Places an image of `width` x `height` texels (at least 1, at most maxSize less the
    // gutters) and returns its slot; opens a page when none has room.
    const Slot& Place(uint64_t serial, int width, int height);
    // Forgets every image and page but a first, empty one.
    void Reset();

    const std::vector<Page>& pages() const { return pages_; }
    size_t imageCount() const { return slots_.size(); }
    // The centre of a page's white block (texels).
    static constexpr float WhiteTexel() { return kWhite * 0.5f; }

private:
    struct Shelf {
        int page, y, height, x;  // x: where the next image goes
    };
    int pageSize_, maxSize_;
    std::vector<Page> pages_;
    std::vector<Shelf> shelves_;
    std::unordered_map<uint64_t, Slot> slots_;
};

}  // namespace sv
