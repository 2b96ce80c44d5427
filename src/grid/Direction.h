// A holder of one compass direction with its vector conversions. An object of
// its own, so that a scheme, an area and its chains can share one direction.
#pragma once

#include "grid/BoardCoords.h"
#include "grid/CardinalDir.h"
#include "platform/Math.h"

namespace inlay {

class Direction {
  public:
    Direction() = default;
    explicit Direction(CardinalDir _dir) : dir(_dir) {}

    CardinalDir GetDir() const { return dir; }
    void SetDir(CardinalDir _dir) { dir = _dir; }

    bool IsEqual(CardinalDir _dir) const { return dir == _dir; }
    bool IsDefined() const { return dir != CardinalDir::None; }

    // North <-> South, East <-> West; anything else gives None.
    CardinalDir GetOppositeDir() const;

    // Unit vector of the direction; (0, 0) for None.
    BoardCoords ToBoardCoords() const;
    Vec2 ToVector2() const;
    Vec2 ToOppositeVector2() const;
    Vec3 ToVector3() const;

    static BoardCoords UnitVector(CardinalDir d);
    static CardinalDir Opposite(CardinalDir d);

    bool operator==(const Direction& o) const { return dir == o.dir; }

  private:
    CardinalDir dir = CardinalDir::None;
};

}  // namespace inlay
