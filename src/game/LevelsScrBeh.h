// The level-select screen: a title and one box per catalogue level, five in
// a row, level 1 at the top left. Choosing an open level ends the screen.
#pragma once

#include <vector>

#include "game/LevelBoxBeh.h"
#include "platform/Scene.h"

namespace inlay {

enum class LevelsScrState : int { NotActive = 0, Active = 1, Done = 2 };

class LevelsScrBeh : public Behaviour {
  public:
    static constexpr int columns = 5;
    static constexpr int rows = 8;

    // Set in the scene.
    PrefabRef levelBoxBase;
    PrefabRef textBase;

    int selLevel = 1;
    LevelsScrState state = LevelsScrState::NotActive;
    std::vector<ObjectRef> objects;  // the title and the boxes

    void Create();
    void PressLevel(int level);
    LevelsScrState GetState() const { return state; }
    int GetSelectedLevel() const { return selLevel; }

    // Centre of the box of a level, 1 … rows × columns.
    static Vec3 BoxPosition(int level);

    void OnDestroy() override;

  private:
    void ClearObjects();
};

}  // namespace inlay
