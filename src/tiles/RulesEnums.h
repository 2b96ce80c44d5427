// Small enumerations of the tile rules; their values are fixed.
#pragma once

#include <cstdint>

namespace inlay {

enum class PartType : int32_t {
    Normal = 0,
};

// Which kind of tile a board area's new tiles may be.
enum class HolesPartsRule : int32_t {
    Both = 0,
    OnlyHoles = 1,
    OnlyParts = 2,
};

// How the choice of shape for a new tile is steered.
enum class PoolBehavior : int32_t {
    Random = 0,
    BalancePool = 1,
    UnbalancePool = 2,
    AddRare = 3,
    AddCommon = 4,
};

enum class GameRulesType : int32_t {
    Geometry = 0,
};

}  // namespace inlay
