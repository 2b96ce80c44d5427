// The background pictures, by the screen or level that shows them: Teal,
// Milky, Wood, Purple, Triple, Title and WinterCampMap, in the order of the
// art pack's name table, which the pack loader reads them in.
#pragma once

#include "pack/PackNames.h"

namespace inlay {

using BackImageType = packnames::Background;

}  // namespace inlay
