// A full-view cover that hides the scene while it is set up, then clears.
#pragma once

#include "platform/Scene.h"

namespace inlay {

enum class FadeScreenState : int { NotActive = 0, Fading = 1, Lighting = 2, Done = 3 };

class FadeScreenBeh : public Behaviour {
  public:
    static constexpr float fadeTime = 1.0f;
    static constexpr float lightTime = 1.0f;  // duration of the clearing
    static constexpr Color defaultColor = Color::Black();

    // Opaque, centred and large enough to cover the whole view; waits for StartLightening.
    void CreateFaded();
    void StartLightening();
    FadeScreenState GetState() const { return state; }

    void Update(float deltaTime) override;

    FadeScreenState state = FadeScreenState::NotActive;
    float time = 0.0f;  // seconds since the current state began
    Color color = defaultColor;

  private:
    void ApplyAlpha(float alpha);
};

}  // namespace inlay
