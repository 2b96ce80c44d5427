// The game's four palettes, built once at start-up.
#pragma once

#include <memory>
#include <vector>

#include "sprites/Palette.h"

namespace inlay {

// Appends palettes 0..3 to `palettes`, in index order.
void BaseColorsSetup(std::vector<std::shared_ptr<Palette>>& palettes);

}  // namespace inlay
