#include "ui/GenerateMeterBeh.h"

#include <algorithm>

// Filled in with the meter's display.

namespace inlay {

void GenerateMeterBeh::Create() { progress = 0.0f; }
void GenerateMeterBeh::SetProgress(float newProgress) { progress = std::clamp(newProgress, 0.0f, 1.0f); }

}  // namespace inlay
