/*
 * Copies a blueprint's areas; the inequality toggles the kind only when asked.
 */
#include "tiles/TileBlueprint.h"

namespace inlay {

TileBlueprint::TileBlueprint(const TileBlueprint& tile, bool invertHole)
    : areas(tile.areas), isHole(tile.isHole != invertHole) {}

}  // namespace inlay
