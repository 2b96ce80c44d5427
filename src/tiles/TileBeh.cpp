#include "tiles/TileBeh.h"

// Filled in with tile matching.

namespace inlay {

void TileBeh::Click() {}

}  // namespace inlay
