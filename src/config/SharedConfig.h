// What the game's lower folders share: tuning constants, the managers and
// catalogues published at start-up, the level being played and the stored
// preference keys (PrefKeys, whose table the host's stores read too).
// `GameConfig` (game/) derives from it and adds the stored progress and the
// touch dispatcher, so every field reads as GameConfig::x above and as
// SharedConfig::x below.
#pragma once

#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PreferenceKeys.h"

namespace inlay {

class GameLevel;
class PartSpritesManager;
class TileMaterial;
class TextManager;

class SharedConfig {
  public:
    // Tuning.
    static inline bool inDebug = false;
    static inline float tileSizeScale = 1.0f;
    static inline float spriteScale = 0.78125f;
    static inline float epsilon = 0.001f;
    static inline Color helpColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static inline float helpScale = 1.0f;
    static inline Color32 mainColorDark{35, 73, 109, 255};

    // Published at start-up and by the play table.
    static inline PrefabRef gameTile;
    static inline std::shared_ptr<PartSpritesManager> sprites;
    static inline std::vector<std::shared_ptr<TileMaterial>> materials;
    static inline std::vector<ObjectRef> borders;
    static inline ObjectRef soundMng;
    static inline std::shared_ptr<TextManager> textMng;
    static inline bool enableMusic = true;
    static inline bool enableSound = true;

    // The level being played and the endless mode's score.
    static inline std::shared_ptr<GameLevel> level;
    static inline int iLevel = 1;
    static inline int maxLevel = 40;
    static inline int lastTutorialLevel = 3;
    static inline bool enableMeter = false;
    static inline Vec2 scorePos{0.0f, 0.0f};
    static inline int bestScore = 0;
    // Whether the game in play is the day's puzzle, its day (days since 1970-01-01) and the
    // day's best score as the result screen compares with it.
    static inline bool daily = false;
    static inline int dailyDay = 0;
    static inline int dailyBest = 0;
    // The best an endless game's score is measured against: the day's for the day's puzzle.
    static int& BestToBeat() { return daily ? dailyBest : bestScore; }

    // Where the start-up meter begins, 0..1: the share of loading a host has
    // already shown in a display of its own (the browser page's bar).
    static inline float meterStart = 0.0f;
    // Set by a host still bringing pictures in (the browser page): the
    // start-up meter waits at its end, and the menu with it.
    static inline bool startupWaits = false;
    // The phone buzzes on a match and on a lost level (stored "vibration", 1 = on):
    // a tap to feel, a long one to notice.
    static inline bool enableVibration = true;
    static constexpr int matchVibrationMs = 25;
    static constexpr int lossVibrationMs = 300;
    static constexpr int switchVibrationMs = matchVibrationMs;
    // Set by a host whose player asked for less motion: fewer and stiller stars.
    static inline bool reduceMotion = false;

    // A buzz of the phone, when the vibration switch is on.
    static void Vibrate(int milliseconds);

    static void LoadBestScore();
    static void SaveBestScore();

    // Top-left and top-right corners of the visible area in world units.
    static Vec3 LeftUpCorner();
    static Vec3 RighttUpCorner();

  protected:
    // Puts every field above back to its value at program start.
    static void ResetSharedToDefaults();
};

}  // namespace inlay
