// One shape slot of the rules: which gem image it draws, where on the tile,
// which conflicts keep other areas off the same tile, and how many holes and
// parts of it are on the board per statistics pool.
#pragma once

#include <vector>

#include "platform/Math.h"
#include "tiles/PoolStats.h"
#include "tiles/RulesEnums.h"

namespace inlay {

class RulesArea {
  public:
    RulesArea(PartType _partType, int _iSprite, Vec2 _coords);

    // A repeated index logs "Rules area has already an index of conflict <i>".
    void AddConflict(int index);
    bool HasConflict(int index) const;
    // Some conflict index of this area is also in `other`'s list.
    bool HasConflictWithArea(const RulesArea& other) const;
    int CountConflicts() const { return static_cast<int>(conflicts.size()); }
    // 0, with an error, for i outside 0..count-1.
    int GetConflict(int i) const;

    PartType GetPartType() const { return partType; }
    int GetSpriteIndex() const { return iSprite; }
    Vec2 GetCoords() const { return coords; }

    PoolStats& GetStats() { return stats; }
    const PoolStats& GetStats() const { return stats; }

  private:
    Vec2 coords;
    std::vector<int> conflicts;
    int iSprite = 0;
    PartType partType = PartType::Normal;
    PoolStats stats;
};

}  // namespace inlay
