#pragma once
#include <cstdint>

namespace sv {

// The one random source of the game, seeded once per run so that every draw is
// reproducible. Nothing else draws random numbers.
class Random {
public:
    // Restarts the sequence from `seed`.
    static void Seed(uint64_t seed);
    // The seed of the current sequence.
    static uint64_t CurrentSeed();
    // Uniform float in [min, max] (min when max <= min).
    static float Range(float min, float max);
    // Uniform integer in [0, n); 0 when n <= 0.
    static int Below(int n);
    // Uniform integer in [min, max) (min when max <= min).
    static int Range(int min, int max);
    // Raw 64-bit draw.
    static uint64_t Next();
};

}  // namespace sv
