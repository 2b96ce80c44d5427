// The overlay shown when a level ends, in four forms: a level won (emblem and
// star shower, the next level follows by itself after 5 s), the last level won
// (curtain, congratulations, salutes, menu button), a level lost (level,
// notice, percentage, menu and replay buttons) and an endless game over
// (score, bonuses, best score, buttons, a salute for a new best score). The
// player's decision is its state, polled by the play table.
#pragma once

#include <string>
#include <vector>

#include "effects/FlyingStars.h"
#include "platform/Scene.h"
#include "ui/ButtonType.h"
#include "ui/TextID.h"

namespace inlay {

enum class LevelResultFastState : int { NotActive = 0, Active = 1, Restart = 2, Exit = 3, NextLevel = 4 };

class LevelResultFastBeh : public Behaviour {
  public:
    static constexpr Color32 curtainColor{0, 0, 0, 150};
    static constexpr float timeToNewSaluteMax = 0.5f;
    static constexpr float winTime = 5.0f;
    // A won level's screen can be tapped away once it has shown this long.
    static constexpr float winSkipTime = 1.0f;
    static constexpr int saluteStars = 20;
    static constexpr int saluteOrder = 1008;

    // Set in the scene.
    PrefabRef buttonBase;
    PrefabRef textBase;
    PrefabRef stickyStarsBase;
    PrefabRef levelCompleteBase;
    PrefabRef curtainBase;
    PrefabRef baseStar;

    // A numbered level: procent 1 is a completion (the last level when
    // gameComplete), anything else the fraction reached before failing.
    void Create(float procent, bool gameComplete);
    // The end of an endless game.
    void CreateScore(int score, int bonus);
    LevelResultFastState GetState() const { return state; }
    // The whole percent a lost level shows for the fraction reached: floored, never 100.
    static int FailedPercent(float procent);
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
    void CreateLevelComplete();
    void StartSalute();
    void UpdateWin(float dt);
    void UpdateSalute(float dt);

    void AddText(const std::string& str, Vec3 pos, float scale, Color color, int order);
    void AddButton(ButtonType type, Vec3 pos, int order);
    void AddStickyStars(bool noFall);
    void AddCurtain(int order);
};

}  // namespace inlay
