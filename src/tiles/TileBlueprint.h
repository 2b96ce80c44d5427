// Description of a tile to be built: its areas and whether it is a place
// tile (holes) or a figure tile (gems).
#pragma once

#include <vector>

#include "tiles/TileArea.h"

namespace inlay {

struct TileBlueprint {
    std::vector<TileArea> areas;
    bool isHole = false;

    TileBlueprint() = default;
    TileBlueprint(const TileBlueprint& other) = default;
    TileBlueprint& operator=(const TileBlueprint& other) = default;
    // A deep copy whose kind is flipped when `invertHole`: the figure that
    // fills a place, or the place a figure fills.
    TileBlueprint(const TileBlueprint& tile, bool invertHole);

    bool operator==(const TileBlueprint& o) const = default;
};

}  // namespace inlay
