// The endless mode's score display: a number that pulses on every new score.
#pragma once

#include "effects/StatesManager.h"
#include "platform/Scene.h"

namespace inlay {

enum class ScoreState : int {
    NotActive = 0,
    Idle = 1,
    ScalingUp = 2,
    ScalingDown = 3,
    FallingDown = 4,
    FallingUp = 5
};

class ScoreBeh : public Behaviour {
  public:
    static constexpr float textScaleIdle = 2.0f;
    static constexpr float textScaleMax = 3.0f;
    static constexpr float textScaleMin = 1.0f;
    static constexpr float scalingUpTime = 0.1f;
    static constexpr float scalingDownTime = 0.3f;

    // Set in the scene: a sprite text.
    PrefabRef textBase;

    void Create(Vec3 pos);
    // Shows the number at a new place (the screen changed shape).
    void MoveTo(Vec3 pos);
    void NewPoints(int newPoints);
    int GetPoints() const { return points; }
    ScoreState GetState() const { return static_cast<ScoreState>(state.GetState()); }

    // The number on screen, a sprite text.
    ObjectRef GetText() const { return text; }

    void Update(float deltaTime) override { state.Update(deltaTime); }
    void OnDestroy() override;

  private:
    void ShowNumber(float scale);

    float posX = 0.0f;
    float posY = 0.0f;
    ObjectRef text;
    int points = 0;
    StatesManager state;
};

}  // namespace inlay
