#include "effects/FlyingStars.h"

// Filled in with the star bursts.

namespace inlay {

FlyingStars::FlyingStars(StarType, Color32, PrefabRef, Vec3, Vec3, float, bool, float, bool, int, bool, float,
                         bool) {}
void FlyingStars::Update() { finished = true; }
void FlyingStars::SetLayer(const std::string&, int) {}
void FlyingStars::Clear() {}

}  // namespace inlay
