/*
 * Looks up a level's star times by number in a generated table and turns a win's time into stars.
 */
#include "levels/StarTimes.h"

#include <array>

#include "platform/PreferenceKeys.h"

namespace inlay {
namespace {

// Written by scripts/star-times.sh from the difficulty tool's runs.
constexpr std::array<StarTimes, PrefKeys::kLevels> kStarTimes = {{
#include "levels/StarTimes.inc"
}};

}  // namespace

StarTimes LevelStarTimes(int iLevel) {
    return iLevel >= 1 && iLevel <= PrefKeys::kLevels ? kStarTimes[static_cast<size_t>(iLevel - 1)]
                                                      : StarTimes{};
}

int StarsForTime(const StarTimes& times, int ms) {
    // Limits are inclusive and the strictest is tested first; with zero times, any positive time
    // earns one star.
    if (ms <= times.threeStars) return 3;
    if (ms <= times.twoStars) return 2;
    return 1;
}

}  // namespace inlay
