// The overlay shown when a level ends, in four forms: a level won (emblem and
// star shower, the level's number, time and score, Menu and Next; the next
// level also follows by itself after 5 s or at a tap beside the buttons), the
// last level won (curtain, congratulations, salutes, menu button), a level
// lost (its number, the share cleared, Menu and Retry) and an endless game
// over (score, bonuses, best score, Menu and Retry, a salute for a new best
// score). Its words and buttons stand on a calm plate above the stars. The
// player's decision is its state, polled by the play table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "effects/FlyingStars.h"
#include "platform/Scene.h"
#include "ui/ButtonType.h"
#include "ui/TextID.h"

namespace inlay {

enum class LevelResultFastState : int { NotActive = 0, Active = 1, Restart = 2, Exit = 3, NextLevel = 4 };

// What a won level's screen tells besides its number.
struct WonLevelStats {
    float seconds = 0.0f;      // the time played, pauses left out
    std::optional<int> score;  // only where the level keeps a score
};

class LevelResultFastBeh : public Behaviour {
  public:
    static constexpr Color32 curtainColor{0, 0, 0, 150};
    static constexpr float timeToNewSaluteMax = 0.5f;
    static constexpr float winTime = 5.0f;
    // A won level's screen can be tapped away once it has shown this long.
    static constexpr float winSkipTime = 1.0f;
    static constexpr int saluteStars = 20;
    // Back to front on the "InterLevel" layer, all above the star shower: the
    // salutes, the plate, its words and its buttons (their captions one above).
    static constexpr int saluteOrder = 1008;
    static constexpr int plateOrder = 1009;
    static constexpr int textOrder = 1011;
    static constexpr int buttonOrder = 1012;

    // Set in the scene.
    PrefabRef buttonBase;
    PrefabRef textBase;
    PrefabRef stickyStarsBase;
    PrefabRef levelCompleteBase;
    PrefabRef curtainBase;
    PrefabRef baseStar;
    PrefabRef plateBase;  // carries a PlateBeh

    // A numbered level: procent 1 is a completion (the last level when
    // gameComplete), anything else the fraction reached before failing.
    // A won level's screen shows `stats`.
    void Create(float procent, bool gameComplete, const WonLevelStats& stats = {});
    // The end of an endless game.
    void CreateScore(int score, int bonus);
    LevelResultFastState GetState() const { return state; }
    // The whole percent a lost level shows for the fraction reached: floored, never 100.
    static int FailedPercent(float procent);
    // A time as the won screen shows it: whole minutes and seconds, "1:05".
    static std::string FormatTime(float seconds);
    void PressButton(ButtonType type);

    void Update(float deltaTime) override;
    void OnDestroy() override;

    std::vector<ObjectRef> objects;
    std::vector<FlyingStars> stars;
    LevelResultFastState state = LevelResultFastState::NotActive;
    bool win = false;
    float timeLeft = winTime;
    bool useSalute = false;
    float timeToNewSalute = timeToNewSaluteMax;

  private:
    float textDrop = 0.0f;  // how far the wrapped lines so far push the next text down
    void CreateGameComplete();
    void CreateFailed(float procent);
    void CreateLevelComplete(const WonLevelStats& stats);
    void StartSalute();
    void UpdateWin(float dt);
    void UpdateSalute(float dt);

    // The plate's contents, top down; a wrapped text pushes what follows it down.
    void AddText(const std::string& str, float y, float scale, Color color = Color::White());
    void AddButton(ButtonType type, Vec3 pos);
    void AddPlate(float top, float bottom);
    void AddStickyStars(bool noFall);
    void AddCurtain(int order);
};

}  // namespace inlay
