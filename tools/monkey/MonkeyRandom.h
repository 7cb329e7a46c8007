#pragma once
#include <cstdint>

namespace sv::monkey {

// The monkey's own random source (splitmix64): the same seed gives the same touches on every
// machine and standard library, so a reported seed replays anywhere. It never touches the
// game's random source.
class MonkeyRandom {
public:
    explicit MonkeyRandom(uint64_t seed) : state_(seed) {}

    // The next 64 random bits.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // An int in [0, n); 0 when n <= 0.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    // An int in [lo, hi].
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // A float in [lo, hi).
    float Range(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(static_cast<double>(Next() >> 11) * 0x1.0p-53);
    }
    // True with probability p.
    bool Chance(float p) { return Range(0.f, 1.f) < p; }

    // The seed of stream `stream` of a run seeded `seed` over scene `scene` (its index).
    static uint64_t StreamSeed(uint64_t seed, int scene, long stream) {
        MonkeyRandom mix(seed ^ (static_cast<uint64_t>(scene) << 48) ^ static_cast<uint64_t>(stream));
        mix.Next();
        return mix.Next();
    }

private:
    uint64_t state_;
};

}  // namespace sv::monkey
