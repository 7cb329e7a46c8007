#include <gtest/gtest.h>

#include <array>
#include <atomic>

#include "engine/render/RenderWorkers.h"

namespace sv {
namespace {

// Frame after frame the renderer asks for a different number of helpers, often a few of many
// right after a run that had all of them: every piece runs once each time, and a helper left
// asleep in one run must still come when a later one wants it (a lost wake-up hangs the frame).
TEST(RenderWorkers, EveryPieceRunsOnceHoweverManyHelpersEachRunWants) {
    RenderWorkers workers(7);
    ASSERT_EQ(workers.threads(), 7);
    std::array<std::atomic<int>, 48> hits{};
    for (int round = 0; round < 20000; ++round) {
        const int count = 1 + (round * 7) % 48;
        const int threads = (round * 5) % 9;  // 0 (all), 1 (the caller alone) .. 8 (more than there are)
        workers.Run(
            count, [](void* h, int i) { (*static_cast<std::array<std::atomic<int>, 48>*>(h))[i]++; }, &hits,
            threads);
        for (int i = 0; i < 48; ++i) {
            ASSERT_EQ(hits[i].exchange(0), i < count ? 1 : 0) << "round " << round << ", piece " << i;
        }
    }
}

}  // namespace
}  // namespace sv
