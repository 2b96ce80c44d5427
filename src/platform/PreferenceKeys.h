// The keys of the stored preferences, and which of them only ever go one way.
//
// A grow-only key is the player's progress: whenever a copy of the game
// writes, the store keeps the larger of the value stored and its own, so two
// copies of the game on one store never lower each other's progress. A
// shrink-only key is a record to beat (a best time): the store keeps the
// smaller, and a value of 0 or less stands for none and never wins. The
// stores take the flags from the table below (OneWayPreferenceKeys), so a
// key's stored name is written here and nowhere else.
#pragma once

#include <string>

namespace inlay {

struct PreferenceKey {
    const char* name;
    bool growOnly = false;
    bool shrinkOnly = false;
    // A numbered key stands for `count` stored keys, one for each number from
    // 1: "name_1" … "name_<count>" (PrefKeys::Numbered).
    int count = 0;
};

namespace PrefKeys {

// The catalogue's levels, each with keys of its own.
inline constexpr int kLevels = 40;

inline constexpr const char* kOpenLevel = "camp1openlevel";
inline constexpr const char* kBestScore = "bestscore";
inline constexpr const char* kGames = "games";
inline constexpr const char* kMusic = "music";
inline constexpr const char* kSounds = "sounds";
inline constexpr const char* kSoundVolume = "sound_volume";
inline constexpr const char* kMusicVolume = "music_volume";
inline constexpr const char* kLanguage = "language";
inline constexpr const char* kVibration = "vibration";
// Where the desktop window was left (window units; the position is that of
// its frame's outer corner) and whether it was full screen.
inline constexpr const char* kWindowX = "window_x";
inline constexpr const char* kWindowY = "window_y";
inline constexpr const char* kWindowWidth = "window_width";
inline constexpr const char* kWindowHeight = "window_height";
inline constexpr const char* kFullScreen = "full_screen";
// The daily puzzle: each holds a day and a number in one value (config/PlayRecords.h),
// the day above, so that the larger value is the later day's, or the same day's larger number.
inline constexpr const char* kDailyBest = "daily_best";
inline constexpr const char* kDailyStreak = "daily_streak";
// The statistics page's counters, which only count up.
inline constexpr const char* kGamesTotal = "games_total";
inline constexpr const char* kTilesCompleted = "tiles_completed";
inline constexpr const char* kPlaySeconds = "play_seconds";
// Per level: the best time from the first tap to the win, in milliseconds,
// and the most stars won.
inline constexpr const char* kBestTime = "best_time";
inline constexpr const char* kStars = "stars";

// Every key the game stores.
inline constexpr PreferenceKey kAll[] = {
    {.name = kOpenLevel, .growOnly = true},
    {.name = kBestScore, .growOnly = true},
    {.name = kGames},
    {.name = kMusic},
    {.name = kSounds},
    {.name = kSoundVolume},
    {.name = kMusicVolume},
    {.name = kLanguage},
    {.name = kVibration},
    {.name = kWindowX},
    {.name = kWindowY},
    {.name = kWindowWidth},
    {.name = kWindowHeight},
    {.name = kFullScreen},
    {.name = kDailyBest, .growOnly = true},
    {.name = kDailyStreak, .growOnly = true},
    {.name = kGamesTotal, .growOnly = true},
    {.name = kTilesCompleted, .growOnly = true},
    {.name = kPlaySeconds, .growOnly = true},
    {.name = kBestTime, .shrinkOnly = true, .count = kLevels},
    {.name = kStars, .growOnly = true, .count = kLevels},
};

// The stored name of number `n` of a numbered key: "best_time_7".
inline std::string Numbered(const char* name, int n) {
    return std::string(name) + "_" + std::to_string(n);
}

}  // namespace PrefKeys
}  // namespace inlay
