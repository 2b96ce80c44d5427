// The overlay shown when a level ends: won, last level won, lost, endless.
#pragma once

#include "platform/Scene.h"

namespace inlay {

enum class LevelResultFastState : int { NotActive = 0, Active = 1, Restart = 2, Exit = 3, NextLevel = 4 };

class LevelResultFastBeh : public Behaviour {
public:
    void Create(float procent, bool gameComplete);
    void CreateScore(int score, int bonus);
    LevelResultFastState GetState() const { return state; }

    LevelResultFastState state = LevelResultFastState::NotActive;
};

}  // namespace inlay
