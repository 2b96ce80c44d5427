// The level-select screen: a title, one box per catalogue level, five in a
// row, level 1 at the top left, and a back button in the top-left corner.
// Choosing an open level, the back button or the back key ends the screen.
#pragma once

#include <vector>

#include "game/LevelBoxBeh.h"
#include "platform/Scene.h"

namespace inlay {

enum class LevelsScrState : int { NotActive = 0, Active = 1, Done = 2, Back = 3 };

class LevelsScrBeh : public Behaviour {
  public:
    static constexpr int columns = 5;
    static constexpr int rows = 8;
    static constexpr float backButtonScale = 0.45f;  // as small as the level's pause button

    // Set in the scene.
    PrefabRef levelBoxBase;
    PrefabRef textBase;
    PrefabRef buttonBase;

    int selLevel = 1;
    LevelsScrState state = LevelsScrState::NotActive;
    std::vector<ObjectRef> objects;  // the title, the boxes and the back button

    void Create();
    void PressLevel(int level);
    // The back button or the back key: the player goes back to the menu.
    void GoBack();
    LevelsScrState GetState() const { return state; }
    int GetSelectedLevel() const { return selLevel; }

    // Centre of the box of a level, 1 … rows × columns.
    static Vec3 BoxPosition(int level);
    // Centre of the back button.
    static Vec3 BackButtonPosition();

    void OnDestroy() override;

  private:
    void ClearObjects();
    void AddBackButton();
};

}  // namespace inlay
