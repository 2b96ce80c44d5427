// The game's two rule sets, built once at start-up after the part sprites.
#pragma once

#include <memory>
#include <vector>

#include "tiles/GameRules.h"

namespace inlay {

// Appends rule set 0 (the levels' 19 area pools) and rule set 1 (no pools; the
// endless mode gives it one) to `rules`. `shapeImageCount` is the number of gem
// base images, `registrySpriteCount` the number of registered part sprites;
// with fewer sprites than images nothing is created.
void AddAllRules(std::vector<std::shared_ptr<GameRules>>& rules, int shapeImageCount,
                 int registrySpriteCount);

}  // namespace inlay
