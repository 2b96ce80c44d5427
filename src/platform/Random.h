// The one seeded random generator of the game.
//
// Deterministic on every platform (its own generator and its own range
// mapping), so that a seed gives the same run everywhere.
#pragma once

#include <cstdint>

namespace inlay {

class Random {
  public:
    static void Seed(uint64_t seed);
    static uint64_t GetSeed();

    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform float in [min, maxInclusive].
    static float Range(float min, float maxInclusive);

    // Raw 64 random bits.
    static uint64_t NextBits();
};

}  // namespace inlay
