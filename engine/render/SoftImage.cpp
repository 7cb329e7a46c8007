#include "engine/render/SoftImage.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace sv {

namespace {
// Serials only need to differ; the order in which images are made does not show in a picture.
std::atomic<uint64_t> nextSerial{1};
}  // namespace

SoftImage::SoftImage(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      texels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u),
      serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {
    // Until Seal looks, every texel may hold something.
    opaqueRuns_.assign(2 * static_cast<size_t>(height_), 0);
    content_.resize(2 * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) content_[2 * static_cast<size_t>(y) + 1] = width_;
    if (width_ > 0 && height_ > 0)
        extents_ = {
            false, {0, 0, 0, 1 - height_}, {width_ - 1, height_ - 1, width_ + height_ - 2, width_ - 1}};
}

uint32_t SoftImage::Premultiply(uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return 0;
    auto mul = [a](uint32_t c) {
        const uint32_t t = c * a + 128;
        return (t + (t >> 8)) >> 8;
    };
    return (a << 24) | (mul((s >> 16) & 255) << 16) | (mul((s >> 8) & 255) << 8) | mul(s & 255);
}

SoftImage SoftImage::FromStraight(const uint32_t* texels, int width, int height, int pitchBytes) {
    SoftImage img(width, height);
    const auto* bytes = reinterpret_cast<const unsigned char*>(texels);
    for (int y = 0; y < img.height_; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(bytes + static_cast<size_t>(y) * pitchBytes);
        uint32_t* dst = img.row(y);
        // The premultiplying pass finds the row's longest opaque run as well, so that sealing
        // does not read every texel of every image once more at load.
        int start = 0, best = 0, bestStart = 0;
        for (int x = 0; x < img.width_; ++x) {
            const uint32_t t = src[x];
            dst[x] = Premultiply(t);
            if ((t >> 24) != 255) {
                if (x - start > best) best = x - start, bestStart = start;
                start = x + 1;
            }
        }
        if (img.width_ - start > best) best = img.width_ - start, bestStart = start;
        img.SetOpaqueRun(y, bestStart, best);
    }
    img.SealContent();
    return img;
}

void SoftImage::SetOpaqueRun(int y, int begin, int length) {
    opaqueRuns_[2 * static_cast<size_t>(y)] = length > 0 ? begin : 0;
    opaqueRuns_[2 * static_cast<size_t>(y) + 1] = length > 0 ? begin + length : 0;
}

void SoftImage::FindOpaqueRun(int y) {
    // Opaque texels are copied rather than blended: a backdrop with a few soft texels at its
    // edge is still copied along most of each row.
    const uint32_t* r = row(y);
    int start = 0, best = 0, bestStart = 0;
    for (int x = 0; x < width_; ++x)
        if ((r[x] >> 24) != 255) {
            if (x - start > best) best = x - start, bestStart = start;
            start = x + 1;
        }
    if (width_ - start > best) best = width_ - start, bestStart = start;
    SetOpaqueRun(y, bestStart, best);
}

void SoftImage::Seal() {
    for (int y = 0; y < height_; ++y) FindOpaqueRun(y);
    SealContent();
}

void SoftImage::SealContent() {
    // Opaque when every row is one opaque run.
    opaque_ = !texels_.empty();
    // Texels that are 0 add nothing where they are sampled; the renderer leaves out the pixels
    // that sample none but them, and these extents tell it where those are.
    extents_ = Extents{};
    content_.assign(2 * static_cast<size_t>(height_), 0);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* r = row(y);
        if (opaqueEnd(y) - opaqueBegin(y) != width_) opaque_ = false;
        int first = 0, last = width_ - 1;
        while (first < width_ && r[first] == 0) ++first;
        if (first == width_) continue;
        while (r[last] == 0) --last;
        content_[2 * static_cast<size_t>(y)] = first;
        content_[2 * static_cast<size_t>(y) + 1] = last + 1;
        const int k[4][2] = {{first, last}, {y, y}, {first + y, last + y}, {first - y, last - y}};
        for (int i = 0; i < 4; ++i) {
            extents_.lo[i] = extents_.empty ? k[i][0] : std::min(extents_.lo[i], k[i][0]);
            extents_.hi[i] = extents_.empty ? k[i][1] : std::max(extents_.hi[i], k[i][1]);
        }
        extents_.empty = false;
    }
}

}  // namespace sv
