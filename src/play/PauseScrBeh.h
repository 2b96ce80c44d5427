// The pause screen: an opaque curtain, the word for pause and two buttons.
#pragma once

#include "platform/Scene.h"
#include "ui/ButtonType.h"

namespace inlay {

enum class PauseScrState : int { NotActive = 0, Active = 1, Exit = 2, Play = 3 };

class PauseScrBeh : public Behaviour {
public:
    void Create();
    PauseScrState GetState() const { return state; }
    void PressButton(ButtonType type);

    PauseScrState state = PauseScrState::NotActive;
};

}  // namespace inlay
