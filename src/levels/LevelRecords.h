// A numbered level's stars and records: the times its stars are won within,
// the stars a win's time earns, and the best time and the most stars stored
// for it.
//
// A level's time runs from the player's first tap to the win, pauses left
// out. The star times come from the level's own content: the difficulty
// tool's fastest built-in player wins each level many times, and the times
// are multiples of its median time (scripts/star-times.sh writes them into
// src/levels/StarTimes.inc).
#pragma once

namespace inlay {

class PreferenceStore;

// Milliseconds from the first tap to the win: within `threeStars` a win earns
// three stars, within `twoStars` two, and any win at least one.
struct StarTimes {
    int threeStars = 0;
    int twoStars = 0;
};

// The star times of level `iLevel` (1 .. 40); zero times for any other number.
StarTimes LevelStarTimes(int iLevel);
// The stars, 1 to 3, of a win in `ms` milliseconds.
int StarsForTime(const StarTimes& times, int ms);

// What is stored for a level: its best time in milliseconds (0: never won) and the most stars won.
struct LevelRecord {
    int bestMs = 0;
    int stars = 0;
};

LevelRecord ReadLevelRecord(const PreferenceStore& prefs, int iLevel);
// Stores a win, keeping the better time and the more stars of the win and the
// record; returns the record as it stood before.
LevelRecord StoreLevelWin(PreferenceStore& prefs, int iLevel, int ms, int stars);
// The stars won over all the levels, and the most there are.
int TotalStars(const PreferenceStore& prefs);
int MaxTotalStars();

}  // namespace inlay
