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
      serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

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
        for (int x = 0; x < img.width_; ++x) dst[x] = Premultiply(src[x]);
    }
    img.Seal();
    return img;
}

void SoftImage::Seal() {
    opaque_ = !texels_.empty() &&
              std::all_of(texels_.begin(), texels_.end(), [](uint32_t t) { return (t >> 24) == 255; });
}

}  // namespace sv
