/*
 * Reads and writes one best time and one star count per numbered level in the preference store.
 * Every read goes through ReadLevelRecord, which brings damaged values into range, so the
 * completion counts and star totals built on it need no checks of their own. StoreLevelWin
 * compares a win with that record and writes each half separately.
 */
#include "config/LevelRecords.h"

#include <algorithm>

#include "platform/PreferenceKeys.h"
#include "platform/Preferences.h"

namespace inlay {
namespace {

constexpr int kMaxStars = 3;

bool IsLevel(int iLevel) {
    return iLevel >= 1 && iLevel <= PrefKeys::kLevels;
}

}  // namespace

// A level outside 1 to kLevels reads as an empty record, the same as a level never won.
LevelRecord ReadLevelRecord(const PreferenceStore& prefs, int iLevel) {
    if (!IsLevel(iLevel)) return {};
    // A value an editor damaged reads as no record rather than a record no one can beat.
    const int best = prefs.GetInt(PrefKeys::Numbered(PrefKeys::kBestTime, iLevel), 0);
    const int stars = prefs.GetInt(PrefKeys::Numbered(PrefKeys::kStars, iLevel), 0);
    return {.bestMs = std::max(best, 0), .stars = std::clamp(stars, 0, kMaxStars)};
}

LevelRecord StoreLevelWin(PreferenceStore& prefs, int iLevel, int ms, int stars) {
    const LevelRecord before = ReadLevelRecord(prefs, iLevel);
    if (!IsLevel(iLevel)) return before;
    ms = std::max(ms, 1);  // 0 stands for no time
    // Without the test for 0 a first win would never be stored, since no time is below 0. After
    // 50000 ms and 2 stars, a win of 60000 ms with 3 stars changes the stars alone.
    if (before.bestMs == 0 || ms < before.bestMs)
        prefs.SetInt(PrefKeys::Numbered(PrefKeys::kBestTime, iLevel), ms);
    stars = std::clamp(stars, 1, kMaxStars);
    if (stars > before.stars) prefs.SetInt(PrefKeys::Numbered(PrefKeys::kStars, iLevel), stars);
    return before;
}

bool IsLevelCompleted(const PreferenceStore& prefs, int iLevel, int openLevel) {
    if (iLevel < openLevel) return true;
    const LevelRecord record = ReadLevelRecord(prefs, iLevel);
    // A stored record counts just for the open level itself; levels beyond it are not completed
    // whatever the store holds.
    return iLevel == openLevel && (record.bestMs > 0 || record.stars > 0);
}

int LevelsCompleted(const PreferenceStore& prefs, int openLevel) {
    int completed = 0;
    // Each true adds 1: with level 5 open the result is 4, or 5 once level 5 has a record.
    for (int level = 1; level <= PrefKeys::kLevels; ++level)
        completed += IsLevelCompleted(prefs, level, openLevel);
    return completed;
}

int TotalStars(const PreferenceStore& prefs) {
    int total = 0;
    for (int level = 1; level <= PrefKeys::kLevels; ++level) total += ReadLevelRecord(prefs, level).stars;
    return total;
}

int MaxTotalStars() {
    return kMaxStars * PrefKeys::kLevels;
}

}  // namespace inlay
