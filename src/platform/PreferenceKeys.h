// The keys of the stored preferences, and which of them only ever grow.
//
// A grow-only key is the player's progress: whenever a copy of the game
// writes, the store keeps the larger of the value stored and its own, so two
// copies of the game on one store never lower each other's progress. The
// stores take the flags from the table below (GrowOnlyPreferenceKeys), so a
// key's stored name is written here and nowhere else.
#pragma once

namespace inlay {

struct PreferenceKey {
    const char* name;
    bool growOnly = false;
};

namespace PrefKeys {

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
};

}  // namespace PrefKeys
}  // namespace inlay
