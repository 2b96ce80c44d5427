// One big star of the result screen's shower: grows with a small bounce while
// spinning, and drops out of view when told to fall.
#pragma once

#include "effects/StatesManager.h"
#include "platform/Scene.h"

namespace inlay {

enum class BigStarState : int {
    NotActive = 0,
    Scaling = 1,
    ExtraScaling = 2,
    BackScaling = 3,
    Scaled = -1,
    Falling = 5,
    Done = -2,
};

class BigStarBeh : public Behaviour {
  public:
    static constexpr float fallInSec = 10.0f;   // units per second
    static constexpr float fallLimit = -10.0f;  // world y where a falling star rests
    static constexpr float extraScaleKoef = 1.1f;
    static constexpr float extraScaleTime = 0.1f;
    static constexpr float spinSpeed = 120.0f;  // degrees per second while growing

    // Grows from startScale to endScale, then bounces to 1.1 × endScale and back;
    // the whole takes time + extraScaleTime seconds.
    void Create(Vec3 pos, float startScale, float endScale, float time);
    void Fall();
    BigStarState GetState() const { return static_cast<BigStarState>(statesMng.GetState()); }

    void Update(float deltaTime) override;

    float startScale = 0.0f;
    float endScale = 0.0f;
    float endTime = 0.0f;
    float rotateDir = 1.0f;
    float extraScale = 0.0f;
    StatesManager statesMng;

  private:
    void SetScale(float s);
    void ScalingStep(float dt);
    void FallingStep(float dt);
};

}  // namespace inlay
