// The times a numbered level's stars are won within, and the stars a win's
// time earns.
//
// A level's time runs from the player's first tap to the win, pauses left
// out. The star times come from the level's own content: the difficulty
// tool's fastest built-in player wins each level many times, and the times
// are multiples of its median time (scripts/star-times.sh writes them into
// src/levels/StarTimes.inc).
#pragma once

namespace inlay {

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

}  // namespace inlay
