// What is stored for each numbered level: its best time and the most stars
// won on it, one shrink-only and one grow-only key per level in the key
// table (platform/PreferenceKeys.h), so that two copies of the game on one
// store keep the faster time and the more stars.
#pragma once

namespace inlay {

class PreferenceStore;

// A level's best time in milliseconds (0: never won) and the most stars won.
struct LevelRecord {
    int bestMs = 0;
    int stars = 0;
};

LevelRecord ReadLevelRecord(const PreferenceStore& prefs, int iLevel);
// Stores a win, keeping the better time and the more stars of the win and the
// record; returns the record as it stood before.
LevelRecord StoreLevelWin(PreferenceStore& prefs, int iLevel, int ms, int stars);
// A level is completed when a later one is open, or when it has a record (the
// last level stays open once won).
bool IsLevelCompleted(const PreferenceStore& prefs, int iLevel, int openLevel);
int LevelsCompleted(const PreferenceStore& prefs, int openLevel);
// The stars won over all the levels, and the most there are.
int TotalStars(const PreferenceStore& prefs);
int MaxTotalStars();

}  // namespace inlay
