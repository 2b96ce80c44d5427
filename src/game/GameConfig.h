// Process-wide values and references of the game, the stored preferences and
// the touch dispatcher. The fields and operations that lower folders need
// live in SharedConfig (config/) and are reached here through the base.
#pragma once

#include <optional>

#include "config/SharedConfig.h"
#include "platform/CalendarDate.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace inlay {

class SoundMngrBeh;

class GameConfig : public SharedConfig {
  public:
    static inline int openLevel = 1;
    static inline int gamesPlayed = 0;
    static inline int gamesToShowAds = 5;
    // The day whose puzzle is played, when the command line or the page names one.
    static inline std::optional<CalendarDate> dailyDateGiven;

    // The day of the day's puzzle: the one given, else the clock's today in UTC. The clock
    // is read nowhere else.
    static CalendarDate DailyDate();

    // Puts every field back to its value at program start (tests, restarts).
    static void ResetToDefaults();

    static void LoadOpenLevel();
    static void SaveOpenLevel();
    static void LoadGamesPlayed();
    static void SaveGamesPlayed();
    // One more game counted; the counter stops at the largest int.
    static void CountGamePlayed();
    // Only a stored 1 means on, as for the music and effects switches.
    static void LoadVibration();
    // Toggles and stores the switch; switched on, the phone buzzes once to show it.
    static void SwitchVibration();

    // The "Button" or "BaseTile" object under a screen position, or a null ref.
    static ObjectRef ClickRay(Vec2 screenPos);
    // Clicks the buttons and at most one tile under the touches that began
    // this frame; returns the tile it clicked, if any.
    static ObjectRef TouchUpdate();

    // The published sound manager, or null when there is none.
    static SoundMngrBeh* Sound();
};

}  // namespace inlay
