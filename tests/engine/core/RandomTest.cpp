/*
 * Checks that reseeding the shared generator repeats its draws and that bounded draws keep to
 * their limits.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace sv {
namespace {

TEST(Random, SameSeedSameDrawsAndRangesHold) {
    Random::Seed(42);
    std::vector<uint64_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(Random::Next());
    Random::Seed(42);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::Next(), first[static_cast<size_t>(i)]);

    std::set<int> seen;
    for (int i = 0; i < 600; ++i) {
        const int v = Random::Below(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        seen.insert(v);
        const float f = Random::Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        // The integer range leaves out its upper end, so 3 to 5 gives 3 or 4.
        const int r = Random::Range(3, 5);
        ASSERT_TRUE(r == 3 || r == 4);
    }
    EXPECT_EQ(seen.size(), 6u);  // every value drawn
    // Empty or reversed ranges do not fail: Below(0) gives 0 and Range gives its first argument.
    EXPECT_EQ(Random::Below(0), 0);
    EXPECT_EQ(Random::Range(2.f, 1.f), 2.f);
    EXPECT_EQ(Random::Range(7, 7), 7);
}

}  // namespace
}  // namespace sv
