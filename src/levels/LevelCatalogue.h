// The game's content: the forty numbered levels and the endless level.
#pragma once

#include <memory>
#include <vector>

#include "levels/GameLevel.h"
#include "sprites/Palette.h"
#include "tiles/GameRules.h"

namespace inlay {

// A new level for number `iLevel` (1 .. SharedConfig::maxLevel) on rule set 0;
// any other number logs "Wrong level number." and gives level 1. Nothing is
// cached: every call builds new, equal objects.
std::shared_ptr<GameLevel> BuildLevel(int iLevel, const std::vector<std::shared_ptr<GameRules>>& rules,
                                      const std::vector<std::shared_ptr<Palette>>& palettes,
                                      float defChainSpeed);

// The endless level on rule set 1. Re-draws rule set 1's only area pool: ten
// distinct shapes seen through a window that widens with progress.
std::shared_ptr<GameLevel> BuildEndlessLevel(const std::vector<std::shared_ptr<GameRules>>& rules,
                                             const std::vector<std::shared_ptr<Palette>>& palettes,
                                             float defChainSpeed);

}  // namespace inlay
