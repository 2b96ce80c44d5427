// Hole and part counts per statistics pool (a board area's pool number).
// Several board areas may share a pool; their counts are then pooled.
#pragma once

#include <map>

#include "tiles/HolesPartsStats.h"

namespace inlay {

class PoolStats {
  public:
    // Forgets every pool (they are removed, not zeroed).
    void Reset() { stats.clear(); }
    // Registers `index` with zero counts; an existing pool keeps its counts.
    void AddPool(int index);
    bool HasPool(int index) const { return stats.count(index) != 0; }

    // For a pool that is not registered each of these logs
    // "Pool <n> is not found in rules area." and does nothing (false / 0).
    bool IncPoolStats(int iPool, bool isHole);
    bool DecPoolStats(int iPool, bool isHole);
    int GetHoles(int iPool) const;
    int GetParts(int iPool) const;

  private:
    const HolesPartsStats* Find(int iPool) const;
    HolesPartsStats* Find(int iPool);

    std::map<int, HolesPartsStats> stats;
};

}  // namespace inlay
