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

// Opaque in the middle, half clear around it and clear in the corners.
SoftImage Framed(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            const bool corner = (x < 2 || x >= w - 2) && (y < 2 || y >= h - 2);
            px[static_cast<size_t>(y * w + x)] = corner     ? 0u
                                                 : edge < 3 ? 0x80c04020u
                                                            : 0xff20a040u + static_cast<uint32_t>(x);
        }
    return SoftImage::FromStraight(px.data(), w, h, w * 4);
}

// A busy scene: opaque and soft images, upright on whole pixels, turned, scaled, tinted, plain
// fills, overlapping and partly off the frame.
struct Busy {
    SoftImage opaque = Solid(20, 12, 0xff3366ccu);
    SoftImage soft = Disc(32);
    SoftImage framed = Framed(24, 24);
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
        // Opaque texels inside soft ones, on whole pixels (plain and tinted) and turned.
        s.push_back({&framed, {130.f, 20.f}, 24.f, 0.f});
        s.push_back({&framed, {20.f, 80.f}, 24.f, 0.f, 0xe0ffffffu});
        s.push_back({&framed, {60.f + turn, 70.f}, 24.f, 0.f});
        s.push_back({&framed, {120.f, 70.f}, 30.f, 20.f + turn});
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
// Each row's longest opaque run is found as the texels are premultiplied, and again by Seal
// after the texels were written: the first longest run, or none.
TEST(SoftImage, TheLongestOpaqueRunOfEachRowIsFoundAtLoadAndBySeal) {
    constexpr uint32_t O = 0xff204080u, S = 0x80204080u, C = 0u;
    const struct {
        std::vector<uint32_t> row;
        int begin, end;
    } rows[] = {
        {{O, O, O, O, O, O}, 0, 6},  // all opaque
        {{C, S, C, S, C, S}, 0, 0},  // none
        {{O, S, O, O, S, O}, 2, 4},  // the longer of three
        {{O, O, S, O, O, C}, 0, 2},  // the first of two as long
        {{S, C, O, O, O, O}, 2, 6},  // reaching the end
    };
    std::vector<uint32_t> straight;
    for (const auto& r : rows) straight.insert(straight.end(), r.row.begin(), r.row.end());
    const SoftImage loaded = SoftImage::FromStraight(straight.data(), 6, 5, 6 * 4);
    SoftImage written(6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            written.row(y)[x] = SoftImage::Premultiply(straight[static_cast<size_t>(y * 6 + x)]);
    written.Seal();
    for (int y = 0; y < 5; ++y)
        for (const SoftImage* image : {&loaded, static_cast<const SoftImage*>(&written)}) {
            EXPECT_EQ(image->opaqueBegin(y), rows[y].begin) << "row " << y;
            EXPECT_EQ(image->opaqueEnd(y), rows[y].end) << "row " << y;
        }
    EXPECT_FALSE(loaded.opaque());
    const std::vector<uint32_t> solid(12, O);
    EXPECT_TRUE(SoftImage::FromStraight(solid.data(), 4, 3, 16).opaque());
}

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

// Leaving out the pixels that sample only clear texels gives the picture of filling them all:
// images whose content sits in a corner, on an edge, in one texel, in a ring or fills them,
// turned through many angles and sub-pixel places, scaled, tinted, on whole pixels and as the
// triangles of a fan.
TEST(SoftFrame, LeavingOutClearTexelsGivesThePictureOfFillingThem) {
    auto sparse = [](int w, int h, auto content) {
        std::vector<uint32_t> px(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[static_cast<size_t>(y * w + x)] = content(x, y);
        return SoftImage::FromStraight(px.data(), w, h, w * 4);
    };
    const SoftImage images[] = {
        sparse(24, 24, [](int x, int y) { return x + y < 6 ? 0xffff2020u : 0u; }),          // a corner
        sparse(24, 16, [](int x, int y) { return x == 23 && y == 7 ? 0xff20ff20u : 0u; }),  // one texel
        sparse(20, 20, [](int x, int y) { return x > 14 && y < 5 ? 0x802020ffu : 0u; }),    // a soft corner
        sparse(32, 32,
               [](int x, int y) {
                   const int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
                   return d > 120 && d < 200 ? 0xc0ffff00u : 0u;
               }),                                                                             // a ring
        sparse(16, 16, [](int x, int y) { return (x ^ y) & 1 ? 0xff00ffffu : 0xff000000u; }),  // all full
        sparse(18, 18, [](int x, int y) { return x == 9 || y == 0 ? 0x70ffffffu : 0u; }),      // lines
    };
    std::vector<Placed> scene;
    for (int i = 0; i < 60; ++i) {
        const float fi = static_cast<float>(i);
        scene.push_back({&images[static_cast<size_t>(i) % std::size(images)],
                         {10.f + std::fmod(fi * 29.3f, 140.f), 8.f + std::fmod(fi * 17.7f, 80.f)},
                         6.f + static_cast<float>(i % 7) * 7.f,
                         i % 5 == 0 ? 0.f : fi * 23.f + 0.37f,
                         i % 4 == 3 ? 0xa0ff80c0u : 0xffffffffu});
    }
    for (const SoftImage& img : images)  // on whole pixels, texel for pixel
        scene.push_back({&img,
                         {80.f + static_cast<float>(img.width() % 2) * 0.5f, 48.f},
                         static_cast<float>(img.width()),
                         0.f});
    auto draw = [&](bool clip) {
        SoftFrame f(3);
        f.SetClipToContent(clip);
        f.Begin(160, 96, kBlack);
        for (const Placed& s : scene) Add(f, s);
        // A fan of triangles over the ring image.
        const Vec2 c{40.f, 50.f};
        for (int k = 0; k < 8; ++k) {
            const float a0 = static_cast<float>(k) * 0.785f, a1 = a0 + 0.785f;
            auto at = [&](float a) {
                return SoftVertex{c + Vec2{std::cos(a), std::sin(a)} * 30.f,
                                  Vec2{16.f + std::cos(a) * 16.f, 16.f + std::sin(a) * 16.f}, 0xffffffffu};
            };
            f.AddTriangle(&images[3], {c, {16.f, 16.f}, 0xffffffffu}, at(a0), at(a1), {0, 0, 160, 96});
        }
        f.End();
        return std::vector<uint32_t>(f.pixels(), f.pixels() + 160 * 96);
    };
    const std::vector<uint32_t> clipped = draw(true), whole = draw(false);
    EXPECT_GT(std::count_if(whole.begin(), whole.end(), [](uint32_t p) { return p != kBlack; }), 2000);
    for (size_t i = 0; i < whole.size(); ++i)
        ASSERT_EQ(clipped[i], whole[i]) << "pixel " << i % 160 << "," << i / 160;

    // An image with nothing in it draws nothing at all.
    const SoftImage clear = sparse(8, 8, [](int, int) { return 0u; });
    SoftFrame f;
    Draw(f, 40, 30, {{&clear, {20.f, 15.f}, 10.f, 30.f}});
    EXPECT_EQ(f.primitiveCount(), 0u);
}

// An opaque image over the frame's width needs no clearing under it; where it has a soft
// texel, below it, and where it was, the background shows again.
TEST(SoftFrame, AnOpaqueBackdropReplacesTheBackgroundOnlyWhereItLies) {
    std::vector<uint32_t> texels(100 * 34, 0xff4080c0u);
    for (int y = 0; y < 34; ++y) texels[static_cast<size_t>(y * 100 + 40)] = 0x804080c0u;
    const SoftImage backdrop = SoftImage::FromStraight(texels.data(), 100, 34, 100 * 4);
    const SoftImage soft = Disc(12);
    auto draw = [&](SoftFrame& f, int frame) {
        f.Begin(96, 64, kBlack);
        // On whole pixels, texel for pixel: a copy.
        const Vec2 at{-1.f * frame, 2.f * frame};
        f.AddQuad(&backdrop, at + Vec2{0.f, 34.f}, at + Vec2{100.f, 34.f}, at, {0.f, 34.f}, {100.f, 34.f},
                  {0.f, 0.f}, 0xffffffffu, {0, 0, 96, 64});
        Add(f, {&soft, {30.f, 20.f + frame}, 12.f, 10.f * frame});
        f.End();
        return std::vector<uint32_t>(f.pixels(), f.pixels() + 96 * 64);
    };
    SoftFrame moving;
    for (int frame = 0; frame < 6; ++frame) {
        SoftFrame fresh;
        const auto want = draw(fresh, frame);
        EXPECT_EQ(draw(moving, frame), want) << "frame " << frame;
        EXPECT_EQ(want[static_cast<size_t>(2 * frame * 96 + 1)], 0xff4080c0u);
        EXPECT_EQ(want[static_cast<size_t>((2 * frame + 30) * 96 + 40 - frame)],
                  SoftRaster::Over(SoftImage::Premultiply(0x804080c0u), kBlack));
        EXPECT_EQ(want[static_cast<size_t>(63 * 96 + 95)], kBlack);
    }
}

TEST(SoftFrame, BadGeometryDrawsNothingOrStaysInTheFrame) {
    const SoftImage img = Solid(8, 8, 0xffffffffu);
    const SoftImage soft = Disc(16);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // What the frame holds besides: a turned soft sprite and a plain one.
    const std::vector<Placed> others{{&soft, {12.f, 10.f}, 14.f, 25.f}, {&img, {31.f, 22.f}, 6.f, 0.f}};
    const struct {
        const char* what;
        Placed sprite;
        bool drawn;
    } cases[] = {
        {"scaled to zero", {&img, {20.f, 20.f}, 0.f, 0.f}, false},
        {"turned scaled to zero", {&soft, {20.f, 20.f}, 0.f, 40.f}, false},
        {"turned by NaN", {&img, {20.f, 20.f}, 10.f, nan}, false},
        {"scaled by NaN", {&soft, {20.f, 20.f}, nan, 10.f}, false},
        {"turned by infinity", {&soft, {20.f, 20.f}, 10.f, inf}, false},
        {"at 1e30", {&img, {1e30f, 1e30f}, 10.f, 0.f}, false},
        {"at -1e30, turned", {&soft, {-1e30f, 5.f}, 10.f, 33.f}, false},
        {"at NaN", {&soft, {nan, 5.f}, 10.f, 0.f}, false},
        {"10,000 times the frame", {&img, {20.f, 20.f}, 400000.f, 20.f}, true},
        {"10,000 times, soft", {&soft, {20.f, 20.f}, 160000.f, 20.f}, true},
    };
    SoftFrame alone;
    const auto without = Draw(alone, 40, 30, others);
    for (const auto& c : cases) {
        for (const bool simd : {true, false}) {
            SoftFrame f(2);
            f.SetVectorized(simd);
            std::vector<Placed> scene = others;
            scene.insert(scene.begin() + 1, c.sprite);
            const auto px = Draw(f, 40, 30, scene);
            EXPECT_EQ(f.primitiveCount(), c.drawn ? 3u : 2u) << c.what;
            for (const PixelBox& r : f.changed()) EXPECT_TRUE(r.Intersect({0, 0, 40, 30}) == r) << c.what;
            if (!c.drawn) {
                EXPECT_EQ(px, without) << c.what << ": nothing else changes";
                // And taking it out again leaves the picture as it was.
                EXPECT_EQ(Draw(f, 40, 30, others), without) << c.what;
                EXPECT_TRUE(f.region().empty()) << c.what;
            } else {
                // Over the first sprite, under the last: the middle of the sprite fills the frame.
                EXPECT_NE(px[15 * 40 + 20], kBlack) << c.what;
                EXPECT_EQ(px[22 * 40 + 31], 0xffffffffu) << c.what;
            }
        }
    }
}

// A frame of another size every time (a window dragged bigger and smaller) is drawn whole at
// each new size, and matches a frame made at that size.
TEST(SoftFrame, ANewSizeEveryFrameDrawsTheWholeNewFrame) {
    const Busy busy;
    SoftFrame resized(3);
    const int sizes[][2] = {{160, 96}, {161, 95}, {40, 200}, {1, 1}, {0, 0}, {300, 17}, {160, 96}, {159, 97}};
    int k = 0;
    for (const auto& size : sizes) {
        SoftFrame fresh;
        const auto want = Draw(fresh, size[0], size[1], busy.Scene(static_cast<float>(k)));
        EXPECT_EQ(Draw(resized, size[0], size[1], busy.Scene(static_cast<float>(k))), want) << k;
        EXPECT_EQ(resized.width(), std::max(1, size[0])) << k;
        ++k;
    }
}

}  // namespace
}  // namespace sv
