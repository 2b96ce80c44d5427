// The callback through which a board area reports a completed tile to the
// play table. The answer tells whether the completion earned a bonus.
#pragma once

#include <functional>

#include "platform/Math.h"

namespace inlay {

// One completed tile, as the play table scores it.
struct CompletedTile {
    int value = 0;        // the points it is worth
    Vec3 coords{};        // where it was completed: the star burst starts there
    bool isHole = false;  // a place, which bursts into stars, rather than a figure
};

using CompletedTileEvent = std::function<bool(const CompletedTile& tile)>;

}  // namespace inlay
