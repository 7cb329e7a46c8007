#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include <cmath>
#include <limits>

#include "engine/render/SoftImage.h"
#include "frontend/sdl/GlAtlas.h"
#include "frontend/sdl/GlSpriteBatch.h"
#include "tests/frontend/ReadBackScene.h"

namespace sv {
namespace {

// The largest difference of the three colour channels of two pixels.
int Difference(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return d;
}

TEST(GpuBackEnd, DrawsTheReadBackFixturesAsTheSoftwareRendererDoes) {
    const std::string png = ::testing::TempDir() + "/sv-gpu-two-pixels-" + std::to_string(getpid()) + ".png";
    struct Fixture {
        const char* name;
        std::function<void(ReadBackScene&)> build;
    };
    const Fixture fixtures[] = {
        {"layers, tints, slices, lines, text", BuildLayersTintsSlicesLinesAndText},
        {"fills, raw images, particles, GUI",
         [&](ReadBackScene& s) { BuildFillsRawImagesParticlesAndGui(s, png); }},
        {"flips", BuildFlips},
        {"far larger than the screen", BuildFarLargerThanTheScreen},
        {"round sprites, turned", BuildRoundSprites},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        std::vector<uint32_t> soft;
        {
            ReadBackScene s;
            std::string why;
            ASSERT_TRUE(s.Open(BackEnd::Software, why)) << why;
            f.build(s);
            ASSERT_TRUE(s.Render());
            soft = s.pixels;
        }
        ReadBackScene g;
        std::string why;
        if (!g.Open(BackEnd::Gpu, why)) GTEST_SKIP() << why;
        f.build(g);
        ASSERT_TRUE(g.Render());
        // Both sample bilinearly from the same texels and own a pixel by its centre; they may
        // round differently along edges, by a few steps of 255.
        int worst = 0;
        double sum = 0.0;
        for (size_t i = 0; i < soft.size(); ++i) {
            const int d = Difference(soft[i], g.pixels[i]);
            worst = std::max(worst, d);
            sum += d;
        }
        EXPECT_LE(worst, 12) << "the largest difference of a channel";
        EXPECT_LT(sum / static_cast<double>(soft.size()), 0.1) << "the mean difference";
    }
}

// Images of many sizes: none overlaps another (gutters included) or a page's white block,
// each lies inside its page, and a page that is full opens the next one.
TEST(GlAtlas, PacksWithoutOverlapAndOpensPagesWhenFull) {
    struct Case {
        const char* name;
        int count, width, height;
        size_t pages;  // at least
    };
    const Case cases[] = {
        {"small squares fill one page", 100, 30, 30, 1},
        {"four 700 x 700 to a page", 10, 700, 700, 3},
        {"mixed heights", 60, 0, 0, 1},
        {"larger than a page: one page each", 3, 2100, 300, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlAtlas atlas(2048, 4096);
        struct Box {
            int page, x0, y0, x1, y1;
        };
        std::vector<Box> boxes;
        for (int i = 0; i < c.count; ++i) {
            const int w = c.width ? c.width : 8 + (i * 37) % 300,
                      h = c.height ? c.height : 4 + (i * 53) % 260;
            const GlAtlas::Slot& s = atlas.Place(static_cast<uint64_t>(i + 1), w, h);
            EXPECT_EQ(s.width, w);
            EXPECT_EQ(s.height, h);
            const GlAtlas::Page& page = atlas.pages()[static_cast<size_t>(s.page)];
            EXPECT_GE(s.x - GlAtlas::kPad, 0);
            EXPECT_GE(s.y - GlAtlas::kPad, 0);
            EXPECT_LE(s.x + w + GlAtlas::kPad, page.width);
            EXPECT_LE(s.y + h + GlAtlas::kPad, page.height);
            boxes.push_back({s.page, s.x - GlAtlas::kPad, s.y - GlAtlas::kPad, s.x + w + GlAtlas::kPad,
                             s.y + h + GlAtlas::kPad});
        }
        for (size_t p = 0; p < atlas.pages().size(); ++p)
            boxes.push_back({static_cast<int>(p), 0, 0, GlAtlas::kWhite, GlAtlas::kWhite});
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                const bool overlap =
                    a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
                EXPECT_FALSE(overlap) << "boxes " << i << " and " << j;
            }
        EXPECT_GE(atlas.pages().size(), c.pages);
        EXPECT_EQ(atlas.imageCount(), static_cast<size_t>(c.count));
        ASSERT_NE(atlas.Find(1), nullptr);
        EXPECT_EQ(atlas.Find(static_cast<uint64_t>(c.count) + 1), nullptr);
    }
}

GlSpriteBatch::Vertex Corner(float x, float y, float u = 0.f, float v = 0.f) {
    GlSpriteBatch::Vertex c;
    c.x = x, c.y = y, c.u = u, c.v = v;
    return c;
}

// Runs follow the drawing order: a triangle on another page starts a run even when a later
// run is on an earlier page again.
TEST(GlSpriteBatch, RunsChangeWithThePageAndKeepTheOrder) {
    GlSpriteBatch batch;
    const PixelBox clip{0, 0, 100, 100};
    const int pages[] = {0, 0, 1, 1, 1, 0, 2, 0};
    for (int i = 0; i < 8; ++i) {
        const float x = static_cast<float>(i * 10);
        const GlSpriteBatch::Vertex q[4] = {Corner(x, 0), Corner(x + 8, 0), Corner(x + 8, 8), Corner(x, 8)};
        ASSERT_TRUE(batch.AddPolygon(pages[i], q, 4, clip));
    }
    const std::vector<int> want = {0, 1, 0, 2, 0};
    ASSERT_EQ(batch.runs().size(), want.size());
    uint32_t next = 0;
    for (size_t r = 0; r < want.size(); ++r) {
        EXPECT_EQ(batch.runs()[r].page, want[r]);
        EXPECT_EQ(batch.runs()[r].firstIndex, next) << "runs follow each other";
        next += batch.runs()[r].indexCount;
    }
    EXPECT_EQ(next, batch.indices().size());
    EXPECT_EQ(batch.indices().size(), 8u * 6u);
    // The quads' vertices come in the order they were added.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(batch.vertices()[static_cast<size_t>(i) * 4].x, i * 10.f);
    // A new clip starts a run too.
    const GlSpriteBatch::Vertex q[4] = {Corner(0, 0), Corner(8, 0), Corner(8, 8), Corner(0, 8)};
    ASSERT_TRUE(batch.AddPolygon(0, q, 4, {0, 0, 50, 50}));
    EXPECT_EQ(batch.runs().size(), want.size() + 1);
}

TEST(GlSpriteBatch, DropsWhatCannotBeDrawn) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const PixelBox clip{0, 0, 100, 100};
    struct Case {
        const char* name;
        GlSpriteBatch::Vertex q[4];
    };
    const Case cases[] = {
        {"scaled to zero", {Corner(50, 50), Corner(50, 50), Corner(50, 50), Corner(50, 50)}},
        {"a line, no area", {Corner(10, 10), Corner(60, 10), Corner(60, 10), Corner(10, 10)}},
        {"turned by NaN", {Corner(nan, nan), Corner(nan, 1), Corner(1, nan), Corner(0, 0)}},
        {"at 1e30",
         {Corner(1e30f, 1e30f), Corner(1e30f + 1e24f, 1e30f), Corner(1e30f, 1e30f + 1e24f),
          Corner(1e30f, 1e30f)}},
        {"infinite", {Corner(0, 0), Corner(inf, 0), Corner(inf, inf), Corner(0, inf)}},
        {"beside the clip", {Corner(100, 0), Corner(140, 0), Corner(140, 40), Corner(100, 40)}},
        {"NaN texture", {Corner(0, 0, nan), Corner(10, 0), Corner(10, 10), Corner(0, 10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlSpriteBatch batch;
        EXPECT_FALSE(batch.AddPolygon(0, c.q, 4, clip));
        EXPECT_TRUE(batch.vertices().empty());
        EXPECT_TRUE(batch.runs().empty());
    }
}

// A polygon far larger than the screen reaches the card cut to the clip, its texture
// coordinates carried along, so that no corner is beyond what floats place to a pixel.
TEST(GlSpriteBatch, CutsFarPolygonsToTheClip) {
    GlSpriteBatch batch;
    const PixelBox clip{10, 20, 110, 70};
    // u runs 0..1 over x from -1e7 to 1e7; v likewise over y.
    const float f = 1e7f;
    const GlSpriteBatch::Vertex q[4] = {Corner(-f, -f, 0, 0), Corner(f, -f, 1, 0), Corner(f, f, 1, 1),
                                        Corner(-f, f, 0, 1)};
    ASSERT_TRUE(batch.AddPolygon(0, q, 4, clip));
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const GlSpriteBatch::Vertex& v : batch.vertices()) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        EXPECT_NEAR(v.u, 0.5f + v.x / (2.f * f), 1e-6f);
        EXPECT_NEAR(v.v, 0.5f + v.y / (2.f * f), 1e-6f);
    }
    EXPECT_EQ(x0, 10.f);
    EXPECT_EQ(x1, 110.f);
    EXPECT_EQ(y0, 20.f);
    EXPECT_EQ(y1, 70.f);
    EXPECT_EQ(batch.indices().size() % 3, 0u);
}

// An offscreen window drawn by the graphics card back end, for the tests that drive it
// directly.
class GpuWindow : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.width = 320;
        o.height = 180;
        o.offscreen = true;
        o.gpu = true;
        std::string error;
        ASSERT_TRUE(window.Open(o, error)) << error;
        if (!window.gpu()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
        gl = window.gpu();
    }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * gl->width() + x] & 0xffffffu; }
    // A plain quad over [x0, x1) x [y0, y1) in straight 0xAARRGGBB.
    void Fill(const SoftImage* image, float x0, float y0, float x1, float y1, uint32_t color) {
        const float tw = image ? static_cast<float>(image->width()) : 1.f;
        const float th = image ? static_cast<float>(image->height()) : 1.f;
        gl->AddQuad(image, {x0, y0}, {x1, y0}, {x0, y1}, {0, 0}, {tw, 0}, {0, th}, color,
                    {0, 0, gl->width(), gl->height()});
    }
    SdlWindow window;
    GlBackend* gl = nullptr;
    std::vector<uint32_t> pixels;
};

SoftImage Solid(int w, int h, uint32_t straight) {
    std::vector<uint32_t> texels(static_cast<size_t>(w) * h, straight);
    return SoftImage::FromStraight(texels.data(), w, h, w * 4);
}

// Ten images of 700 x 700 fill three pages; drawn in order they take one draw call per change
// of page, and each shows its own colour where it was drawn.
TEST_F(GpuWindow, AFullAtlasOpensANewPageAndTheOrderHolds) {
    std::vector<SoftImage> images;
    for (int i = 0; i < 10; ++i)
        images.push_back(Solid(700, 700, 0xff000000u | (uint32_t(20 + 20 * i) << 16) | 0x80));
    window.Clear();
    for (int i = 0; i < 10; ++i) {
        const float x = static_cast<float>(10 + 30 * i);
        Fill(&images[static_cast<size_t>(i)], x, 10, x + 20, 40, 0xffffffffu);
    }
    // The same images again, back to front, over the lower half: the order is kept across pages.
    for (int i = 9; i >= 0; --i) Fill(&images[static_cast<size_t>(i)], 0, 100, 320, 180, 0xffffffffu);
    ASSERT_TRUE(window.ReadPixels(pixels));
    EXPECT_GE(gl->atlas().pages().size(), 3u);
    // Pages in the order drawn: one call per run of a page.
    int runs = 0, last = -1;
    std::vector<int> order;
    for (int i = 0; i < 10; ++i) order.push_back(i);
    for (int i = 9; i >= 0; --i) order.push_back(i);
    for (int i : order) {
        const int page = gl->atlas().Find(images[static_cast<size_t>(i)].serial())->page;
        if (page != last) ++runs, last = page;
    }
    EXPECT_EQ(gl->drawCalls(), runs);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(At(20 + 30 * i, 25), (uint32_t(20 + 20 * i) << 16) | 0x80u) << "image " << i;
    EXPECT_EQ(At(160, 140), (20u << 16) | 0x80u) << "the last drawn is in front";
}

// A sprite scaled to zero, one turned by NaN and one at 1e30 draw nothing, and what else is
// drawn stays as it was.
TEST(GpuBackEnd, BadSpritesDrawNothingAndChangeNothingElse) {
    // A plain square, and a round picture drawn as its outline.
    const std::string svgs[] = {
        ReadBackScene::SolidSvg(100, 100, "#ff0000"),
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><circle cx='50' cy='50' r='40' "
        "fill='#ff0000' fill-opacity='0.7'/></svg>"};
    for (const std::string& svg : svgs) {
        SCOPED_TRACE(svg);
        auto draw = [&svg](bool withBad, std::vector<uint32_t>& out) {
            ReadBackScene s;
            std::string why;
            if (!s.Open(BackEnd::Gpu, why)) return false;
            const auto red = ReadBackScene::Sprite("red", 100, 100, svg);
            s.AddSprite("good", {-2.f, 0.f}, red, "Default", 0);
            if (withBad) {
                s.AddSprite("zero", {2.f, 0.f}, red, "Default", 1)
                    .object()
                    .transform()
                    .SetLocalScale({0, 0, 1});
                s.AddSprite("nan", {0.f, 0.f}, red, "Default", 2)
                    .object()
                    .transform()
                    .SetLocalRotation(std::numeric_limits<float>::quiet_NaN());
                s.AddSprite("far", {1e30f, 1e30f}, red, "Default", 3);
                s.AddSprite("good again", {4.f, 2.f}, red, "Default", 4);
            } else {
                s.AddSprite("good again", {4.f, 2.f}, red, "Default", 4);
            }
            EXPECT_TRUE(s.Render());
            out = s.pixels;
            return true;
        };
        std::vector<uint32_t> clean, bad;
        if (!draw(false, clean)) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
        ASSERT_TRUE(draw(true, bad));
        EXPECT_EQ(bad, clean);
    }
}

// The window changes size every frame (never below its least, 320 x 180): each picture has the new size, the
// content in its letterbox and the bars in the colour around it.
TEST_F(GpuWindow, AWindowResizedEveryFrameDrawsAtEachSize) {
    const int sizes[][2] = {{320, 180}, {400, 180}, {320, 300}, {641, 181}, {333, 400}, {1000, 563}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        SDL_SetWindowSize(window.window(), size[0], size[1]);
        window.Clear(Color{0.f, 0.f, 1.f, 1.f});
        const PixelRect r = window.contentRect();
        Fill(nullptr, float(r.x), float(r.y), float(r.x + r.w), float(r.y + r.h), 0xffff0000u);
        ASSERT_TRUE(window.ReadPixels(pixels));
        ASSERT_EQ(gl->width(), size[0]);
        ASSERT_EQ(gl->height(), size[1]);
        EXPECT_EQ(At(r.x + r.w / 2, r.y + r.h / 2), 0xff0000u) << "content";
        if (r.x > 0) {
            EXPECT_EQ(At(0, size[1] / 2), 0x0000ffu) << "bar beside";
        }
        if (r.y > 0) {
            EXPECT_EQ(At(size[0] / 2, 0), 0x0000ffu) << "bar above";
        }
    }
}

// A frame like the last is neither drawn nor shown again; a change, or a window to show
// again, draws it.
TEST_F(GpuWindow, AnUnchangedFrameIsNotDrawnAgain) {
    const SoftImage image = Solid(8, 8, 0xff00ff00u);
    auto frame = [&](uint32_t tint) {
        window.Clear();
        Fill(&image, 10, 10, 100, 100, tint);
        return window.Present();
    };
    EXPECT_TRUE(frame(0xffffffffu)) << "the first frame";
    EXPECT_FALSE(frame(0xffffffffu)) << "the same again";
    EXPECT_TRUE(gl->skipped());
    ASSERT_TRUE(window.ReadPixels(pixels));
    EXPECT_EQ(At(50, 50), 0x00ff00u) << "what is read is the frame still";
    EXPECT_TRUE(frame(0xff808080u)) << "a new tint";
    ASSERT_TRUE(window.ReadPixels(pixels));
    EXPECT_EQ(At(50, 50), 0x008000u);
    EXPECT_FALSE(frame(0xff808080u));
    window.Invalidate();
    EXPECT_TRUE(frame(0xff808080u)) << "uncovered";
}

}  // namespace
}  // namespace sv
