// The level-select screen: one box per catalogue level.
#pragma once

#include <vector>

#include "platform/Scene.h"

namespace inlay {

enum class LevelsScrState : int { NotActive = 0, Active = 1, Done = 2 };

class LevelsScrBeh : public Behaviour {
public:
    // Set in the scene.
    PrefabRef levelBoxBase;
    PrefabRef textBase;

    void Create();
    void PressLevel(int level);
    LevelsScrState GetState() const { return state; }
    int GetSelectedLevel() const { return selLevel; }

    int selLevel = 1;
    LevelsScrState state = LevelsScrState::NotActive;
    std::vector<ObjectRef> objects;
};

}  // namespace inlay
