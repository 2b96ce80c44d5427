// The callback through which a board area reports a completed tile to the
// play table. The answer tells whether the completion earned a bonus.
#pragma once

#include <functional>

#include "platform/Math.h"

namespace inlay {

using CompletedTileEvent =
    std::function<bool(int value, int player, int iAreaUnitsChange, Vec3 coords, bool isHole, Color32 color)>;

}  // namespace inlay
