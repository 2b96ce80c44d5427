#include "play/ScoreBeh.h"

// Filled in with the score display.

namespace inlay {

void ScoreBeh::Create(Vec3) { points = 0; }
void ScoreBeh::NewPoints(int newPoints) { points = newPoints; }

}  // namespace inlay
