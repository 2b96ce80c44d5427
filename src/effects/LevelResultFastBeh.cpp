#include "effects/LevelResultFastBeh.h"

// Filled in with the result screen.

namespace inlay {

void LevelResultFastBeh::Create(float, bool) { state = LevelResultFastState::Active; }
void LevelResultFastBeh::CreateScore(int, int) { state = LevelResultFastState::Active; }

}  // namespace inlay
