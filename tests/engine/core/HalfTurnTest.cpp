// The half-turn sine and cosine against the library's, over the whole range, its ends included.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/HalfTurn.h"

namespace sv {
namespace {

TEST(HalfTurn, MatchesTheLibrarysSineAndCosineFromNoTurnToHalfATurn) {
    for (int i = 0; i <= 4096; ++i) {
        const float t = static_cast<float>(i) / 4096.f;
        const HalfTurn<float> h = HalfTurn<float>::Of(t);
        EXPECT_NEAR(h.sin, std::sin(3.14159265f * t), 3e-7f) << t;
        EXPECT_NEAR(h.cos, std::cos(3.14159265f * t), 3e-7f) << t;
    }
}

}  // namespace
}  // namespace sv
