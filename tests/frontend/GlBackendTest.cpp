#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace sv
