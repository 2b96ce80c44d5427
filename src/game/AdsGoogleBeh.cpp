#include "game/AdsGoogleBeh.h"

// Filled in with advertising.

namespace inlay {

void AdsGoogleBeh::Init() {}
void AdsGoogleBeh::PrepareVideo() {}
bool AdsGoogleBeh::ShowVideoProcess() { return true; }

}  // namespace inlay
