// Per-board-area options for new tiles: which kind they may be and how their
// shape is steered.
#pragma once

#include "tiles/RulesEnums.h"

namespace inlay {

struct NewTileRules {
    HolesPartsRule holesPartsRule = HolesPartsRule::Both;
    PoolBehavior poolBeh = PoolBehavior::Random;
    // Chance (0..1) that poolBeh is applied to a pick; exactly 1 means always.
    float poolBehChance = 0.0f;

    NewTileRules() = default;
    NewTileRules(HolesPartsRule _holesPartsRule, PoolBehavior _poolBeh, float _poolBehChance)
        : holesPartsRule(_holesPartsRule), poolBeh(_poolBeh), poolBehChance(_poolBehChance) {}

    bool operator==(const NewTileRules& o) const = default;
};

}  // namespace inlay
