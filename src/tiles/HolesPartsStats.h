// Counts of holes and parts (of one shape, or of tiles) in one statistics pool.
#pragma once

#include <cstdint>

namespace inlay {

class HolesPartsStats {
  public:
    void incHolesParts(bool isHole);
    // A count that drops below zero is logged and kept negative.
    void decHolesParts(bool isHole);

    int32_t GetHoles() const { return nHoles; }
    int32_t GetParts() const { return nParts; }

  private:
    int32_t nHoles = 0;
    int32_t nParts = 0;
};

}  // namespace inlay
