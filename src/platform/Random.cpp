/*
 * Gives its callers one shared sequence of pseudo-random numbers that a seed makes repeatable.
 * Every draw moves the same hidden generator on, so a seed yields the same results only when the
 * draws come in the same order.
 */
#include "platform/Random.h"

namespace inlay {
namespace {

// xoshiro256** seeded through splitmix64.
struct Generator {
    uint64_t seed = 1;
    uint64_t s[4] = {};

    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    void Reseed(uint64_t newSeed) {
        seed = newSeed;
        uint64_t x = newSeed;
        for (auto& word : s) word = SplitMix(x);
    }

    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    uint64_t Next() {
        uint64_t result = Rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }

    Generator() { Reseed(1); }
};

Generator& Gen() {
    static Generator gen;
    return gen;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    Gen().Reseed(seed);
}
uint64_t Random::GetSeed() {
    // The seed last set, or 1 before that, not the current position in the sequence.
    return Gen().seed;
}
uint64_t Random::NextBits() {
    return Gen().Next();
}

int Random::Range(int min, int maxExclusive) {
    // An empty range draws nothing, so the sequence does not move on.
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // For a span of 10 the limit is 18446744073709551610; the six values from there up are drawn
    // again, as they would favour the remainders 0 to 5.
    uint64_t r;
    do {
        r = Gen().Next();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float maxInclusive) {
    // 24 random bits mapped onto [0, 1] inclusive.
    uint64_t bits = Gen().Next() >> 40;
    float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (maxInclusive - min) * unit;
}

}  // namespace inlay
