// One flag per compass direction (North, East, South, West; None is never a
// member): the sides of an area, or the directions tiles may slide in.
#pragma once

#include <array>

#include "grid/CardinalDir.h"

namespace inlay {

class CardinalDirMask {
  public:
    // All four directions false.
    CardinalDirMask() = default;
    CardinalDirMask(const CardinalDirMask& other);
    CardinalDirMask& operator=(const CardinalDirMask& other) = default;
    CardinalDirMask(bool north, bool east, bool south, bool west);

    // None (or any value outside the four) logs
    // "No such direction in cardinal direction mask." and changes nothing.
    void SetValue(CardinalDir dir, bool value);
    // None logs the same message and answers false.
    bool GetValue(CardinalDir dir) const;

    int CountOfTrue() const;
    int CountOfFalse() const { return 4 - CountOfTrue(); }
    bool AreAllTrue() const { return CountOfTrue() == 4; }
    bool AreAllFalse() const { return CountOfTrue() == 0; }

    // A uniformly chosen set direction; None when none is set.
    CardinalDir GetRandomTrue() const;

    void And(const CardinalDirMask& mask2);
    void Or(const CardinalDirMask& mask2);
    void Reverse();

    bool operator==(const CardinalDirMask& o) const { return values == o.values; }

    static constexpr CardinalDir kAll[4] = {CardinalDir::North, CardinalDir::East, CardinalDir::South,
                                            CardinalDir::West};

  private:
    static bool IsKey(CardinalDir dir);

    std::array<bool, 4> values{false, false, false, false};
};

}  // namespace inlay
