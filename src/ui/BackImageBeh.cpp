#include "ui/BackImageBeh.h"

// Filled in with the backgrounds.

namespace inlay {

void BackImageBeh::SetImage(BackImageType) {}
void BackImageBeh::StopPulsation() {}

}  // namespace inlay
