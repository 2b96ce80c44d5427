// A full-view cover that hides the scene while it is set up, then clears.
#pragma once

#include "platform/Scene.h"

namespace inlay {

enum class FadeScreenState : int { NotActive = 0, Fading = 1, Lighting = 2, Done = 3 };

class FadeScreenBeh : public Behaviour {
public:
    void CreateFaded();
    void StartLightening();
    FadeScreenState GetState() const { return state; }

    FadeScreenState state = FadeScreenState::NotActive;
    float time = 0.0f;
};

}  // namespace inlay
