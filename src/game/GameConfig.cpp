/*
 * Moves the open level, the games counter and the vibration switch between static fields and the
 * stored preferences, and passes touch and sound queries on to the classes that answer them. The
 * level and counter loaders correct a bad value in memory only, so the stored one stays until the
 * matching save runs.
 */
#include "game/GameConfig.h"

#include <limits>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "ui/SoundMngrBeh.h"
#include "ui/TouchDispatch.h"

namespace inlay {

void GameConfig::ResetToDefaults() {
    ResetSharedToDefaults();
    openLevel = 1;
    gamesPlayed = 0;
    gamesToShowAds = 5;
    dailyDateGiven.reset();
}

CalendarDate GameConfig::DailyDate() {
    return dailyDateGiven ? *dailyDateGiven : CalendarDate::TodayUtc();
}

void GameConfig::LoadOpenLevel() {
    int stored = Engine::Get().Prefs().GetInt(PrefKeys::kOpenLevel, 1);
    // A stored value outside the catalogue is a damaged file, not progress.
    if (stored < 1 || stored > maxLevel) {
        // The nearer bound wins: a stored 0 becomes 1, and maxLevel + 3 becomes maxLevel.
        int fixed = stored < 1 ? 1 : maxLevel;
        Log::Info("Stored open level " + std::to_string(stored) + " is out of range; using " +
                  std::to_string(fixed) + ".");
        stored = fixed;
    }
    openLevel = stored;
}

void GameConfig::SaveOpenLevel() {
    Engine::Get().Prefs().SetInt(PrefKeys::kOpenLevel, openLevel);
}

void GameConfig::LoadGamesPlayed() {
    int stored = Engine::Get().Prefs().GetInt(PrefKeys::kGames, 0);
    if (stored < 0) {
        Log::Info("Stored games counter " + std::to_string(stored) + " is out of range; using 0.");
        stored = 0;
    }
    gamesPlayed = stored;
}

void GameConfig::CountGamePlayed() {
    // Tested before adding, because overflowing a signed int is undefined behaviour.
    if (gamesPlayed < std::numeric_limits<int>::max()) ++gamesPlayed;
}

void GameConfig::LoadVibration() {
    // A missing key reads as 1, so vibration starts switched on.
    enableVibration = Engine::Get().Prefs().GetInt(PrefKeys::kVibration, 1) == 1;
}

void GameConfig::SwitchVibration() {
    enableVibration = !enableVibration;
    Engine::Get().Prefs().SetInt(PrefKeys::kVibration, enableVibration ? 1 : 0);
    // Called after the flip and in both directions, so staying still when switched off is left to
    // Vibrate.
    Vibrate(switchVibrationMs);
}

void GameConfig::SaveGamesPlayed() {
    Engine::Get().Prefs().SetInt(PrefKeys::kGames, gamesPlayed);
}

ObjectRef GameConfig::ClickRay(Vec2 screenPos) {
    return TouchDispatch::ClickRay(screenPos);
}

ObjectRef GameConfig::TouchUpdate() {
    return TouchDispatch::Update();
}

SoundMngrBeh* GameConfig::Sound() {
    return SoundMngrBeh::Published();
}

}  // namespace inlay
