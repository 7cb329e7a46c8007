#include "engine/core/Random.h"

namespace sv {

namespace {
// splitmix64: tiny, fast and identical on every platform, unlike the standard
// distributions whose output differs between library implementations.
struct RandomState {
    uint64_t seed = 1;
    uint64_t state = 1;
};
RandomState& State() {
    static RandomState s;
    return s;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    State().seed = seed;
    State().state = seed;
}

uint64_t Random::CurrentSeed() {
    return State().seed;
}

uint64_t Random::Next() {
    uint64_t z = (State().state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    // 24 random bits give every float step in [0, 1].
    const float unit = static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * unit;
}

int Random::Below(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(Next() % static_cast<uint64_t>(n));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return min + Below(max - min);
}

}  // namespace sv
