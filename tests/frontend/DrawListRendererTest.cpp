#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/resource.h>

#include <cmath>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "tests/frontend/ReadBackScene.h"

namespace sv {
namespace {

using Rgb = ReadBackScene::Rgb;

// The read-back fixtures, drawn by each back end: the graphics card one on whatever OpenGL
// the machine has (Mesa's software one in CI).
class RenderedScene : public ::testing::TestWithParam<BackEnd> {
protected:
    void SetUp() override {
        std::string why;
        if (!s.Open(GetParam(), why)) {
            if (GetParam() == BackEnd::Gpu) GTEST_SKIP() << why;
            FAIL() << why;
        }
    }
    void Render() { ASSERT_TRUE(s.Render()); }
    Rgb At(int x, int y) const { return s.At(x, y); }
    Rgb AtWorld(float x, float y) const { return s.AtWorld(x, y); }

    ReadBackScene s;
};

void ExpectNear(Rgb got, Rgb want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 8) << what;
    EXPECT_NEAR(got.g, want.g, 8) << what;
    EXPECT_NEAR(got.b, want.b, 8) << what;
}

TEST_P(RenderedScene, DrawsTheWholeListWithLayersTintsTransformsSlicesLinesAndText) {
    BuildLayersTintsSlicesLinesAndText(s);
    Render();

    ExpectNear(AtWorld(-5.75f, 2.f), {0, 255, 0}, "overlap shows Drag_Layer");
    ExpectNear(AtWorld(-6.25f, 2.f), {255, 0, 0}, "Default sprite beside it");
    ExpectNear(AtWorld(-3.f, 2.f), {0, 0, 128}, "alpha tint");
    ExpectNear(AtWorld(0.15f, 2.4f), {255, 255, 0}, "rotated child, widened by the parent");
    ExpectNear(AtWorld(0.3f, 2.f), {0, 0, 0}, "beside the child");
    ExpectNear(AtWorld(0.f, 2.6f), {0, 0, 0}, "past the child's length");
    ExpectNear(AtWorld(0.6f, -1.7f), {255, 255, 0}, "sheared bar");
    ExpectNear(AtWorld(0.5f, -1.5f), {0, 0, 0}, "where an unsheared bar would lie");
    ExpectNear(AtWorld(2.05f, 2.f), {0, 0, 255}, "sliced border keeps its width");
    // Sampled between texels, the stretched middle blends into the border over its first texel.
    ExpectNear(AtWorld(3.f, 2.f), {255, 255, 0}, "sliced middle stretches");
    ExpectNear(AtWorld(4.f, 2.95f), {0, 0, 255}, "top border");
    ExpectNear(AtWorld(-4.f, -2.f), {255, 0, 255}, "line");
    ExpectNear(AtWorld(-4.f, -2.4f), {0, 0, 0}, "beside the line");

    // The label's rectangle on screen: centre (320 + 200, 180 - 116.7), 167 x 67 pixels.
    int lit = 0;
    for (int y = 264; y < 330; ++y)
        for (int x = 437; x < 603; ++x)
            if (At(x, y).r > 128 && At(x, y).g > 128 && At(x, y).b > 128) ++lit;
    EXPECT_GT(lit, 150) << "text drawn";
    EXPECT_LT(lit, 167 * 66 / 2) << "text is glyphs, not a box";
}

TEST_P(RenderedScene, DrawsFillsRawImagesParticlesAndTheGuiPassOnTop) {
    const std::string png = ::testing::TempDir() + "/sv-two-pixels-" + std::to_string(getpid()) + ".png";
    const ParticleSystem& ps = BuildFillsRawImagesParticlesAndGui(s, png);
    Render();
    ASSERT_GT(ps.particleCount(), 0);

    ExpectNear(At(80, 280), {255, 255, 255}, "filled half");
    ExpectNear(At(160, 280), {0, 0, 0}, "unfilled half");
    ExpectNear(At(265, 268), {255, 255, 255}, "radial quarter, upper right");
    ExpectNear(At(241, 268), {0, 0, 0}, "upper left not filled");
    ExpectNear(At(265, 292), {0, 0, 0}, "lower right not filled");
    // At the two texels' centres (stretched, the picture blends from one to the other between).
    ExpectNear(At(374, 280), {0, 255, 0}, "raw image left pixel");
    ExpectNear(At(399, 280), {0, 0, 255}, "raw image right pixel");
    const Rgb between = At(387, 280);
    EXPECT_TRUE(between.g > 60 && between.b > 60) << "raw image blends between its texels";
    ExpectNear(At(620, 345), {255, 0, 0}, "GUI pass over the UI");
    ExpectNear(At(597, 330), {255, 255, 255}, "UI beside the GUI mark");
    ExpectNear(AtWorld(0, -3.5f), {255, 255, 255}, "particle dot");
    ExpectNear(AtWorld(0.4f, -3.5f), {0, 0, 0}, "past the dot");
}

TEST_P(RenderedScene, FlipsMirrorTheImage) {
    BuildFlips(s);
    Render();
    ExpectNear(AtWorld(-3.5f, 0.f), {255, 0, 0}, "plain left");
    ExpectNear(AtWorld(-2.5f, 0.f), {0, 0, 255}, "plain right");
    ExpectNear(AtWorld(2.5f, 0.f), {0, 0, 255}, "flipped left");
    ExpectNear(AtWorld(3.5f, 0.f), {255, 0, 0}, "flipped right");
}

// A sprite scaled far beyond the screen is drawn by what the screen shows of it: the
// software renderer must not be asked for a turned or mirrored copy of the whole thing
// (21,600 pixels square here, 1.8 GB), which it would allocate before clipping.
TEST_P(RenderedScene, ASpriteFarLargerThanTheScreenCostsNoMoreThanTheScreen) {
    BuildFarLargerThanTheScreen(s);
    const auto peakKb = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_maxrss;
    };
    const long before = peakKb();
    Render();
    const long grewMb = (peakKb() - before) / 1024;
    // The raster itself is capped at 4096 pixels a side (64 MB, more under the sanitizers);
    // a whole-size copy would be gigabytes.
    EXPECT_LT(grewMb, 1000) << "drawing two sprites the size of a town";
    ExpectNear(AtWorld(0.f, 0.f), {0, 0, 255}, "the mirrored sprite covers the screen");
    ExpectNear(AtWorld(-8.f, 4.f), {0, 0, 255}, "to its corners");
}

// A sprite whose transform is nonsense (scaled to nothing, turned by NaN, thrown to 1e30) is
// not drawn and leaves every other pixel as it was; one blown up 10,000 times covers the screen
// and, made sane again, leaves no trace. Between the sprites: behind it an opaque one, in front
// a turned soft one.
TEST_P(RenderedScene, ASpriteWithBadGeometryDrawsNothingAndTheRestStaysAsItWas) {
    const auto solid = ReadBackScene::Sprite("solid", 60, 60, ReadBackScene::SolidSvg(60, 60, "#20c040"));
    const auto soft = ReadBackScene::Sprite(
        "soft", 64, 64,
        "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><circle cx='32' "
        "cy='32' r='30' fill='#d03060' fill-opacity='0.6'/></svg>");
    s.AddSprite("behind", {-1.f, 0.f}, solid, "Default", 0);
    s.AddSprite("front", {1.f, 0.5f}, soft, "Default", 2).object().transform().SetLocalRotation(25.f);
    SpriteRenderer& bad = s.AddSprite("bad", {0.f, 0.f}, soft, "Default", 1);
    bad.SetEnabled(false);
    Render();
    const std::vector<uint32_t> without = s.pixels;
    const float nan = std::nanf("");
    const struct {
        const char* what;
        Vec3 position, scale;
        float degrees;
    } cases[] = {
        {"scaled to zero", {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 0.f},
        {"scaled to zero, turned", {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 30.f},
        {"flat along one axis", {0.f, 0.f, 0.f}, {1.f, 0.f, 1.f}, 10.f},
        {"turned by NaN", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, nan},
        {"scaled by NaN", {0.f, 0.f, 0.f}, {nan, 1.f, 1.f}, 0.f},
        {"at 1e30", {1e30f, 1e30f, 0.f}, {1.f, 1.f, 1.f}, 0.f},
        {"at -1e30, turned", {-1e30f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 45.f},
        {"at NaN", {nan, 0.f, 0.f}, {1.f, 1.f, 1.f}, 0.f},
    };
    bad.SetEnabled(true);
    Render();
    ASSERT_FALSE(s.pixels == without) << "drawn where it is sane";
    for (const auto& c : cases) {
        bad.object().transform().SetLocalPosition(c.position);
        bad.object().transform().SetLocalScale(c.scale);
        bad.object().transform().SetLocalRotation(c.degrees);
        Render();
        EXPECT_TRUE(s.pixels == without) << c.what;
    }
    bad.object().transform().SetLocalPosition({0.f, 0.f, 0.f});
    bad.object().transform().SetLocalScale({10000.f, 10000.f, 1.f});
    bad.object().transform().SetLocalRotation(15.f);
    Render();
    // To the corners of the screen.
    ExpectNear(At(5, 5), {0x7d, 0x1d, 0x3a}, "10,000 times, top left");
    ExpectNear(At(ReadBackScene::kW - 5, ReadBackScene::kH - 5), {0x7d, 0x1d, 0x3a},
               "10,000 times, bottom right");
    EXPECT_FALSE(s.pixels == without) << "10,000 times";
    bad.object().transform().SetLocalScale({1.f, 1.f, 1.f});
    bad.SetEnabled(false);
    Render();
    EXPECT_TRUE(s.pixels == without) << "after 10,000 times";
}

INSTANTIATE_TEST_SUITE_P(BackEnds, RenderedScene, ::testing::Values(BackEnd::Software, BackEnd::Gpu),
                         [](const ::testing::TestParamInfo<BackEnd>& i) {
                             return i.param == BackEnd::Gpu ? std::string("Gpu") : std::string("Software");
                         });

}  // namespace
}  // namespace sv
