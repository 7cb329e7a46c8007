#include <gtest/gtest.h>

#include "frontend/sdl/Letterbox.h"

namespace sv {
namespace {

TEST(Letterbox, FitsSixteenByNineContentIntoAnyWindow) {
    struct Case {
        int w, h;
        PixelRect want;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},      // exact
        {1000, 1000, {0, 218, 1000, 563}},   // bars above and below
        {2560, 1080, {320, 0, 1920, 1080}},  // bars at the sides
        {1281, 720, {0, 0, 1281, 720}},      // a pixel off: no one-pixel seam
        {0, 0, {0, 0, 1, 1}},                // a window being made
    };
    for (const Case& c : cases) EXPECT_EQ(Letterbox::Fit(c.w, c.h), c.want) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace sv
