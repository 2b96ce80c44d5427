#include "ui/FadeScreenBeh.h"

// Filled in with the fade screen.

namespace inlay {

void FadeScreenBeh::CreateFaded() {
    state = FadeScreenState::NotActive;
    time = 0.0f;
}

void FadeScreenBeh::StartLightening() {
    state = FadeScreenState::Lighting;
    time = 0.0f;
}

}  // namespace inlay
