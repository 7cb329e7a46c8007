#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/SoftFrame.h"
#include "engine/render/SoftImage.h"

namespace sv {
namespace {

constexpr uint32_t kBlack = 0xff000000u;

SoftImage Solid(int w, int h, uint32_t straight) {
    std::vector<uint32_t> px(static_cast<size_t>(w * h), straight);
    return SoftImage::FromStraight(px.data(), w, h, w * 4);
}

// A picture with soft, half-clear parts: a disc fading out to its rim.
SoftImage Disc(int n) {
    std::vector<uint32_t> px(static_cast<size_t>(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n - 0.5f, dy = (y + 0.5f) / n - 0.5f;
            const float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy) * 2.f, 0.f, 1.f);
            px[static_cast<size_t>(y * n + x)] = (static_cast<uint32_t>(a * 255.f) << 24) |
                                                 (static_cast<uint32_t>(x * 255 / n) << 16) | 0x3070u;
        }
    return SoftImage::FromStraight(px.data(), n, n, n * 4);
}

int Channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 255);
}

// A sprite of `img` centred at `c`, `size` pixels a side, turned `deg` degrees.
struct Placed {
    const SoftImage* img;
    Vec2 c;
    float size;
    float deg;
    uint32_t color = 0xffffffffu;
};

void Add(SoftFrame& f, const Placed& s) {
    const float r = s.deg * 3.14159265f / 180.f, h = s.size * 0.5f;
    const Vec2 ex{std::cos(r) * h, std::sin(r) * h}, ey{-std::sin(r) * h, std::cos(r) * h};
    const Vec2 p0 = s.c - ex - ey, p1 = s.c + ex - ey, p3 = s.c - ex + ey;
    const float w = static_cast<float>(s.img ? s.img->width() : 1),
                hh = static_cast<float>(s.img ? s.img->height() : 1);
    f.AddQuad(s.img, p0, p1, p3, {0.f, 0.f}, {w, 0.f}, {0.f, hh}, s.color, {0, 0, f.width(), f.height()});
}

std::vector<uint32_t> Draw(SoftFrame& f, int w, int h, const std::vector<Placed>& scene) {
    f.Begin(w, h, kBlack);
    for (const Placed& s : scene) Add(f, s);
    f.End();
    return {f.pixels(), f.pixels() + static_cast<size_t>(w * h)};
}

// A busy scene: opaque and soft images, upright on whole pixels, turned, scaled, tinted, plain
// fills, overlapping and partly off the frame.
struct Busy {
    SoftImage opaque = Solid(20, 12, 0xff3366ccu);
    SoftImage soft = Disc(32);
    std::vector<Placed> Scene(float turn) const {
        std::vector<Placed> s;
        for (int i = 0; i < 24; ++i) {
            const float fi = static_cast<float>(i);
            s.push_back({i % 3 == 0 ? &opaque : &soft,
                         {std::fmod(fi * 37.f, 150.f), std::fmod(fi * 23.f, 90.f)},
                         12.f + static_cast<float>(i % 5) * 9.f,
                         i % 4 == 0 ? 0.f : fi * 17.f + turn,
                         i % 6 == 5 ? 0x80ff8040u : 0xffffffffu});
        }
        s.push_back({nullptr, {70.f, 40.f}, 30.f, 10.f + turn, 0x6000ff00u});
        s.push_back({&opaque, {40.5f, 60.5f}, 20.f, 0.f});  // a copy on whole pixels
        // Soft texels on whole pixels, plain and tinted.
        s.push_back({&soft, {80.f, 30.f}, 32.f, 0.f});
        s.push_back({&soft, {100.f, 52.f}, 32.f, 0.f, 0xc0ff8040u});
        return s;
    }
};

TEST(SoftFrame, BilinearSamplingOfATurnedCheckerBlendsNeighbouringTexels) {
    // A 2 x 2 checker, drawn 20 pixels a side and turned 30 degrees.
    const uint32_t texels[4] = {0xffffffffu, 0xff000000u, 0xff000000u, 0xffffffffu};
    const SoftImage checker = SoftImage::FromStraight(texels, 2, 2, 8);
    SoftFrame f;
    const std::vector<uint32_t> px = Draw(f, 32, 32, {{&checker, {16.f, 16.f}, 20.f, 30.f}});
    // The reference: the same map worked backwards in floating point.
    const float r = 30.f * 3.14159265f / 180.f;
    int compared = 0, grey = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float dx = x + 0.5f - 16.f, dy = y + 0.5f - 16.f;
            const float lx = std::cos(r) * dx + std::sin(r) * dy, ly = -std::sin(r) * dx + std::cos(r) * dy;
            const float u = (lx / 20.f + 0.5f) * 2.f, v = (ly / 20.f + 0.5f) * 2.f;
            if (u <= 0.02f || v <= 0.02f || u >= 1.98f || v >= 1.98f) continue;  // not on an edge
            const float su = u - 0.5f, sv = v - 0.5f;
            const int ix = static_cast<int>(std::floor(su)), iy = static_cast<int>(std::floor(sv));
            const float fx = su - ix, fy = sv - iy;
            // Past the outer texel centres the edge texels hold.
            auto tap = [&](int tx, int ty) {
                return (std::clamp(tx, 0, 1) + std::clamp(ty, 0, 1)) % 2 == 0 ? 255.f : 0.f;
            };
            const float want = (tap(ix, iy) * (1 - fx) + tap(ix + 1, iy) * fx) * (1 - fy) +
                               (tap(ix, iy + 1) * (1 - fx) + tap(ix + 1, iy + 1) * fx) * fy;
            const uint32_t got = px[static_cast<size_t>(y * 32 + x)];
            EXPECT_NEAR(Channel(got, 8), want, 4.f) << x << "," << y;
            EXPECT_EQ(Channel(got, 8), Channel(got, 16)) << "a grey stays grey";
            ++compared;
            if (Channel(got, 8) > 40 && Channel(got, 8) < 215) ++grey;
        }
    EXPECT_GT(compared, 150);
    // Nearest-neighbour sampling would leave only black and white inside.
    EXPECT_GT(grey, 40);
    // Pixels outside the turned square keep the background.
    EXPECT_EQ(px[0], kBlack);
    EXPECT_EQ(px[31 * 32 + 31], kBlack);
}

// The fast paths give the picture of the plain one: opaque texels copied instead of blended,
// and eight pixels at a time (where the processor has the instructions) instead of one.
TEST(SoftFrame, CopyingOpaqueTexelsAndSimdGiveThePlainPicture) {
    const Busy busy;
    for (const float turn : {0.f, 33.f}) {
        SoftFrame fast, plain;
        plain.SetCopyOpaque(false);
        plain.SetVectorized(false);
        const auto a = Draw(fast, 160, 96, busy.Scene(turn));
        const auto b = Draw(plain, 160, 96, busy.Scene(turn));
        EXPECT_EQ(a, b) << "turn " << turn;
        EXPECT_GT(std::count(a.begin(), a.end(), 0xff3366ccu), 200) << "the opaque sprites are drawn";
    }
}

TEST(SoftFrame, TheSamePictureOnOneTwoOrSevenThreads) {
    const Busy busy;
    SoftFrame one(1);
    std::vector<std::vector<uint32_t>> frames;
    for (float turn : {0.f, 5.f, 90.f}) frames.push_back(Draw(one, 160, 96, busy.Scene(turn)));
    for (const int threads : {2, 7}) {
        SoftFrame many(threads);
        ASSERT_EQ(many.threads(), threads);
        int k = 0;
        for (float turn : {0.f, 5.f, 90.f})
            EXPECT_EQ(Draw(many, 160, 96, busy.Scene(turn)), frames[k++]) << threads;
    }
}

TEST(SoftFrame, RedrawsExactlyWhatChanged) {
    const SoftImage img = Solid(10, 10, 0xffff0000u);
    SoftFrame f;
    const Placed a{&img, {20.f, 20.f}, 10.f, 0.f}, b{&img, {60.f, 30.f}, 10.f, 0.f};
    Draw(f, 96, 64, {a, b});
    EXPECT_EQ(f.region().size(), 1u) << "the first frame is drawn whole";

    Draw(f, 96, 64, {a, b});
    EXPECT_TRUE(f.changed().empty());
    EXPECT_TRUE(f.region().empty()) << "nothing changed, nothing drawn";

    Placed moved = b;
    moved.c = {64.f, 40.f};
    Draw(f, 96, 64, {a, moved});
    std::vector<PixelBox> got = f.changed();
    auto less = [](const PixelBox& l, const PixelBox& r) {
        return std::tie(l.x0, l.y0) < std::tie(r.x0, r.y0);
    };
    std::sort(got.begin(), got.end(), less);
    const std::vector<PixelBox> want{{55, 25, 65, 35}, {59, 35, 69, 45}};
    EXPECT_EQ(got, want) << "the old and the new bounds";
    // The region holds them, on whole tiles, and leaves the unmoved sprite alone.
    for (const PixelBox& c : want) {
        EXPECT_TRUE(std::any_of(f.region().begin(), f.region().end(), [&](const PixelBox& r) {
            return r.x0 <= c.x0 && r.y0 <= c.y0 && r.x1 >= c.x1 && r.y1 >= c.y1;
        }));
    }
    for (const PixelBox& r : f.region()) EXPECT_FALSE(r.Overlaps({15, 15, 25, 25}));
    EXPECT_EQ(f.pixels()[30 * 96 + 60], kBlack) << "where it was";
    EXPECT_EQ(f.pixels()[40 * 96 + 64], 0xffff0000u) << "where it is";

    // Only the drawing order changes: where the two overlap the picture changes.
    const SoftImage green = Solid(10, 10, 0xff00ff00u);
    const Placed over{&green, {62.f, 40.f}, 10.f, 0.f};
    Draw(f, 96, 64, {over, moved});
    Draw(f, 96, 64, {moved, over});
    EXPECT_FALSE(f.changed().empty());
    EXPECT_EQ(f.pixels()[40 * 96 + 63], 0xff00ff00u);
}

TEST(SoftFrame, RegionRedrawMatchesAFullRedrawOverAPlayThrough) {
    const Busy busy;
    SoftFrame region, full;
    full.SetFullRedraw(true);
    for (int frame = 0; frame < 12; ++frame) {
        std::vector<Placed> scene = busy.Scene(frame < 4 ? 0.f : 3.f);
        if (frame % 3 == 1) std::swap(scene[2], scene[7]);
        if (frame >= 6) scene[frame].c.x += static_cast<float>(frame);
        if (frame == 9) scene.erase(scene.begin() + 4);
        const auto r = Draw(region, 160, 96, scene);
        EXPECT_EQ(r, Draw(full, 160, 96, scene)) << "frame " << frame;
        if (frame == 3) {
            EXPECT_TRUE(region.region().empty()) << "frame 3 is frame 2 again";
        }
    }
}

TEST(SoftFrame, ATriangleFanBlendsNoSeamOnItsSharedEdges) {
    // A half-clear square as four triangles around its centre: one tone all over.
    SoftFrame f;
    f.Begin(40, 40, kBlack);
    const Vec2 c{20.3f, 19.7f}, k[4] = {{4.1f, 3.6f}, {36.2f, 4.4f}, {35.7f, 36.3f}, {3.8f, 35.1f}};
    for (int i = 0; i < 4; ++i)
        f.AddTriangle(nullptr, {c, {}, 0x80ffffffu}, {k[i], {}, 0x80ffffffu},
                      {k[(i + 1) % 4], {}, 0x80ffffffu}, {0, 0, 40, 40});
    f.End();
    const uint32_t tone = f.pixels()[20 * 40 + 20];
    EXPECT_NE(tone, kBlack);
    for (int y = 8; y < 32; ++y)
        for (int x = 8; x < 32; ++x) EXPECT_EQ(f.pixels()[y * 40 + x], tone) << x << "," << y;
}

TEST(SoftFrame, BadGeometryDrawsNothingOrStaysInTheFrame) {
    const SoftImage img = Solid(8, 8, 0xffffffffu);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        Placed sprite;
        bool drawn;
    } cases[] = {
        {"scaled to zero", {&img, {20.f, 20.f}, 0.f, 0.f}, false},
        {"turned by NaN", {&img, {20.f, 20.f}, 10.f, nan}, false},
        {"at 1e30", {&img, {1e30f, 1e30f}, 10.f, 0.f}, false},
        {"10,000 times the frame", {&img, {20.f, 20.f}, 400000.f, 20.f}, true},
    };
    for (const auto& c : cases) {
        SoftFrame f(2);
        const auto px = Draw(f, 40, 30, {c.sprite});
        EXPECT_EQ(f.primitiveCount(), c.drawn ? 1u : 0u) << c.what;
        EXPECT_EQ(px[15 * 40 + 20], c.drawn ? 0xffffffffu : kBlack) << c.what;
        for (const PixelBox& r : f.changed()) EXPECT_TRUE(r.Intersect({0, 0, 40, 30}) == r) << c.what;
    }
}

}  // namespace
}  // namespace sv
