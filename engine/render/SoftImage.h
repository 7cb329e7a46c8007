#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sv {

// An image for the software renderer: premultiplied 0xAARRGGBB texels, rows top first. Each
// image made gets its own serial, so a frame can tell a new image from an old one at a reused
// address.
class SoftImage {
public:
    // A transparent image of `width` x `height` texels.
    SoftImage(int width, int height);
    // Premultiplies straight-alpha 0xAARRGGBB texels; `pitchBytes` apart a row.
    static SoftImage FromStraight(const uint32_t* texels, int width, int height, int pitchBytes);

    int width() const { return width_; }
    int height() const { return height_; }
    // Row `y` (0 top).
    const uint32_t* row(int y) const { return texels_.data() + static_cast<size_t>(y) * width_; }
    uint32_t* row(int y) { return texels_.data() + static_cast<size_t>(y) * width_; }
    // True when no texel is transparent at all (set by FromStraight, or by Seal after writing;
    // the content below, too, holds for the texels as Seal last saw them).
    bool opaque() const { return opaque_; }
    // Looks at the texels again after they were written through row().
    void Seal();
    // This image's serial (unique in the process).
    uint64_t serial() const { return serial_; }

    // Where the texels that are not 0 lie: the least and greatest texel index along x, y,
    // x + y and x - y (set by Seal); `empty` when every texel is 0.
    struct Extents {
        bool empty = true;
        int lo[4]{}, hi[4]{};
    };
    const Extents& extents() const { return extents_; }
    // The texels of row `y` from the first to the last that is not 0: [first, end), empty
    // when the whole row is 0 (set by Seal).
    int contentBegin(int y) const { return content_[2 * static_cast<size_t>(y)]; }
    int contentEnd(int y) const { return content_[2 * static_cast<size_t>(y) + 1]; }
    // The longest run of opaque texels in row `y`: [opaqueBegin, opaqueEnd) (set by Seal).
    int opaqueBegin(int y) const { return opaqueRuns_[2 * static_cast<size_t>(y)]; }
    int opaqueEnd(int y) const { return opaqueRuns_[2 * static_cast<size_t>(y) + 1]; }

    // Premultiplies one straight-alpha 0xAARRGGBB colour.
    static uint32_t Premultiply(uint32_t straight);

private:
    // Sets row `y`'s longest opaque run from its texels.
    void FindOpaqueRun(int y);
    // Sets row `y`'s longest opaque run to [begin, begin + length).
    void SetOpaqueRun(int y, int begin, int length);
    // The content, the extents and opaque() from the texels and the opaque runs.
    void SealContent();
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> texels_;
    bool opaque_ = false;
    Extents extents_;
    std::vector<int> content_;     // contentBegin, contentEnd for each row
    std::vector<int> opaqueRuns_;  // opaqueBegin, opaqueEnd for each row
    uint64_t serial_ = 0;
};

}  // namespace sv
