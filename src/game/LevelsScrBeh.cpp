#include "game/LevelsScrBeh.h"

#include "game/GameConfig.h"

// Filled in with the level-select screen.

namespace inlay {

void LevelsScrBeh::Create() { state = LevelsScrState::Active; }

void LevelsScrBeh::PressLevel(int level) {
    if (state != LevelsScrState::Active || GameConfig::openLevel < level) return;
    selLevel = level;
    state = LevelsScrState::Done;
}

}  // namespace inlay
