// The player's records beyond the levels: the daily puzzle's seed, the day's
// best score and the streak of days played, and counters that only count up.
//
// The day's best and the streak are stored as one number each, the day above
// its number (DayRecord): the larger of two stored values is the later day's,
// or the same day's larger number, so two copies of the game on one store keep
// the right one when the store keeps the larger (a grow-only key).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/CalendarDate.h"

namespace inlay {

// The seed of the day's puzzle: the same for everyone on that date, whatever
// else the game did before; a different one for every other date.
uint32_t DailySeed(const CalendarDate& date);

// A number tied to a day, e.g. the day's best score.
struct DayRecord {
    // The first day that can be stored and the largest number each day keeps.
    static constexpr int kFirstDay = 20454;  // 2026-01-01, days since 1970-01-01
    static constexpr int kMaxNumber = 99999;
    // The last day whose value still fits a stored int (in the year 2084).
    static constexpr int kLastDay = kFirstDay + 2147483647 / (kMaxNumber + 1) - 1;

    int day = 0;  // days since 1970-01-01; 0 with number 0 for nothing stored
    int number = 0;

    // Whether a day can be stored.
    static bool Storable(int day) { return day >= kFirstDay && day <= kLastDay; }
    // "dddddnnnnn" in decimal: the day's index since kFirstDay, then the number.
    // Only for a storable day; the number is held to 0 .. kMaxNumber.
    int Packed() const;
    // Nothing stored for a value no copy of the game writes (negative, say).
    static DayRecord Unpack(int stored);
};

// The streak after a daily game on `today`, from the last stored one: a game
// on the day already played keeps it, on the next day adds one, after a day
// missed starts again from one. A stored day after today (a clock turned back)
// is kept as it is.
DayRecord StreakAfterGame(const DayRecord& stored, int today);
// The streak a player has on `today`: alive while its last day is today or
// yesterday, 0 once a whole day has passed without a game.
int StreakShown(const DayRecord& stored, int today);
// The day's best on `today`: 0 when the stored one is another day's.
int DailyBestShown(const DayRecord& stored, int today);

// What the statistics page shows, read from the store on `today`.
struct PlayStatistics {
    int levelsCompleted = 0;
    std::optional<int> stars;  // StoredStarsTotal
    int gamesPlayed = 0;
    int tilesCompleted = 0;
    int bestEndlessScore = 0;
    int dailyBest = 0;
    int streak = 0;
    int playSeconds = 0;
};

// The records kept in the game's preference store (Engine::Prefs); every
// counter saturates and only grows.
namespace records {
// A daily game starts on `today`: the streak moves on.
void DailyGameStarted(int today);
// A daily game on `today` reached `score`: kept when it beats the day's best, unless a
// later day's best is stored.
void DailyScore(int today, int score);
// The day's best and the streak as stored.
DayRecord StoredDailyBest();
DayRecord StoredStreak();
// One more game (a level or an endless game) begun.
void GameStarted();
void TilesCompleted(int count);
void PlayedSeconds(int seconds);
// The stars won over every level. Hook for the stars per level: none while they are not
// stored, and the statistics page shows levels completed alone; once their keys are in
// the key table, their sum goes here.
std::optional<int> StoredStarsTotal();
// `openLevel` the first level not yet won (levels below it are completed).
PlayStatistics Read(int today, int openLevel);
}  // namespace records

// a + b for counters, held at the largest int instead of wrapping; a negative
// b adds nothing.
int SaturatingAdd(int a, int b);

}  // namespace inlay
