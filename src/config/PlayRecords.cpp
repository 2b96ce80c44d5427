/*
 * Keeps the daily seed, the day's best, the streak and the running counters. The functions above
 * the records namespace are pure: they take the stored value and today's day number and work out
 * the new or shown one. Those inside it fetch from the engine's preferences, apply these rules and
 * write back. Read gathers the results for the statistics page without writing anything.
 */
#include "config/PlayRecords.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/Engine.h"
#include "platform/PreferenceKeys.h"
#include "platform/Preferences.h"

namespace inlay {

// The date's digits through a 32-bit finaliser (murmur3's): neighbouring dates
// give seeds far apart.
uint32_t DailySeed(const CalendarDate& date) {
    // The xors with shifts and the odd multipliers each map 32-bit values one to one, so dates
    // can't merge in these steps; the final mask keeps the seed non-negative as an int.
    uint32_t h = static_cast<uint32_t>(date.Digits()) ^ 0x9e3779b9u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h & 0x7fffffffu;  // as --seed takes it
}

int DayRecord::Packed() const {
    // Holding the number below 100000 keeps it from spilling into the day. Day 20456 with number
    // 345 packs to 2 * 100000 + 345 = 200345, and Unpack splits it back.
    const int held = std::clamp(number, 0, kMaxNumber);
    return (day - kFirstDay) * (kMaxNumber + 1) + held;
}

DayRecord DayRecord::Unpack(int stored) {
    if (stored < 0) return {};
    return {.day = kFirstDay + stored / (kMaxNumber + 1), .number = stored % (kMaxNumber + 1)};
}

DayRecord StreakAfterGame(const DayRecord& stored, int today) {
    // With 4 stored for day 20460, a game on 20460 keeps 4, on 20461 gives 5 and on 20462 starts
    // again at 1.
    if (stored.number <= 0 || stored.day < today - 1) return {.day = today, .number = 1};
    if (stored.day == today - 1)
        return {.day = today, .number = std::min(stored.number + 1, DayRecord::kMaxNumber)};
    return stored;
}

int StreakShown(const DayRecord& stored, int today) {
    // A stored day after today also passes, so turning the clock back does not hide the streak.
    return stored.day >= today - 1 ? stored.number : 0;
}

int DailyBestShown(const DayRecord& stored, int today) {
    return stored.day == today ? stored.number : 0;
}

int SaturatingAdd(int a, int b) {
    if (b <= 0) return a;
    // Compares against the room left, because computing a + b first could itself overflow.
    return a > std::numeric_limits<int>::max() - b ? std::numeric_limits<int>::max() : a + b;
}

namespace records {
namespace {

int Stored(const char* key) {
    // A negative stored value counts as 0, so the next Add starts from there.
    return std::max(Engine::Get().Prefs().GetInt(key, 0), 0);
}

void Add(const char* key, int amount) {
    if (amount <= 0) return;
    Engine::Get().Prefs().SetInt(key, SaturatingAdd(Stored(key), amount));
}

}  // namespace

DayRecord StoredDailyBest() {
    // The default of -1 unpacks to nothing stored; 0 would be a valid value, the first day with
    // number 0.
    return DayRecord::Unpack(Engine::Get().Prefs().GetInt(PrefKeys::kDailyBest, -1));
}

DayRecord StoredStreak() {
    return DayRecord::Unpack(Engine::Get().Prefs().GetInt(PrefKeys::kDailyStreak, -1));
}

void DailyGameStarted(int today) {
    // A day outside the storable range would not pack correctly, so the stored streak is left
    // alone.
    if (!DayRecord::Storable(today)) return;
    const DayRecord streak = StreakAfterGame(StoredStreak(), today);
    Engine::Get().Prefs().SetInt(PrefKeys::kDailyStreak, streak.Packed());
}

// An earlier day's puzzle (a date given on the command line) never covers a later day's best.
void DailyScore(int today, int score) {
    const DayRecord stored = StoredDailyBest();
    // An earlier day's best shows as 0 today, so any score above 0 replaces it, even one lower
    // than that best.
    if (!DayRecord::Storable(today) || stored.day > today || score <= DailyBestShown(stored, today)) return;
    Engine::Get().Prefs().SetInt(PrefKeys::kDailyBest, DayRecord{.day = today, .number = score}.Packed());
}

void GameStarted() {
    Add(PrefKeys::kGamesTotal, 1);
}

void TilesCompleted(int count) {
    Add(PrefKeys::kTilesCompleted, count);
}

void PlayedSeconds(int seconds) {
    Add(PrefKeys::kPlaySeconds, seconds);
}

std::optional<int> StoredStarsTotal() {
    return std::nullopt;
}

PlayStatistics Read(int today, int openLevel) {
    // Counts the levels below the open one without looking at their records; the max covers an
    // openLevel under 1.
    return {.levelsCompleted = std::max(openLevel - 1, 0),
            .stars = StoredStarsTotal(),
            .gamesPlayed = Stored(PrefKeys::kGamesTotal),
            .tilesCompleted = Stored(PrefKeys::kTilesCompleted),
            .bestEndlessScore = Stored(PrefKeys::kBestScore),
            .dailyBest = DailyBestShown(StoredDailyBest(), today),
            .streak = StreakShown(StoredStreak(), today),
            .playSeconds = Stored(PrefKeys::kPlaySeconds)};
}

}  // namespace records
}  // namespace inlay
