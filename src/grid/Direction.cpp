/*
 * Turns a compass direction into its opposite and into vectors, with y growing to the North. The
 * two static switches hold the mapping; the member conversions pass the stored direction to them,
 * and ToVector2 feeds the opposite and 3D forms.
 */
#include "grid/Direction.h"

namespace inlay {

CardinalDir Direction::Opposite(CardinalDir d) {
    switch (d) {
        case CardinalDir::North:
            return CardinalDir::South;
        case CardinalDir::East:
            return CardinalDir::West;
        case CardinalDir::South:
            return CardinalDir::North;
        case CardinalDir::West:
            return CardinalDir::East;
        default:
            return CardinalDir::None;
    }
}

BoardCoords Direction::UnitVector(CardinalDir d) {
    switch (d) {
        case CardinalDir::North:
            return {0, 1};
        case CardinalDir::East:
            return {1, 0};
        case CardinalDir::South:
            return {0, -1};
        case CardinalDir::West:
            return {-1, 0};
        default:
            return {0, 0};
    }
}

CardinalDir Direction::GetOppositeDir() const {
    return Opposite(dir);
}

BoardCoords Direction::ToBoardCoords() const {
    return UnitVector(dir);
}

Vec2 Direction::ToVector2() const {
    BoardCoords c = UnitVector(dir);
    return {static_cast<float>(c.x), static_cast<float>(c.y)};
}

Vec2 Direction::ToOppositeVector2() const {
    // Negating the vector agrees with converting the opposite direction: North gives (0, -1), and
    // None stays at zero.
    return -ToVector2();
}

Vec3 Direction::ToVector3() const {
    Vec2 v = ToVector2();
    return {v.x, v.y, 0.0f};
}

}  // namespace inlay
