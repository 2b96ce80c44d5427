// A board cell, or an offset between two cells. Column x grows to the East,
// row y grows to the North; (0, 0) is the bottom-left cell of an area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace inlay {

struct BoardCoords {
    int32_t x = 0;
    int32_t y = 0;

    constexpr BoardCoords() = default;
    constexpr BoardCoords(int32_t _x, int32_t _y) : x(_x), y(_y) {}

    // Component-wise, with 32-bit wrap-around.
    friend BoardCoords operator+(const BoardCoords& c1, const BoardCoords& c2);
    friend BoardCoords operator-(const BoardCoords& c1, const BoardCoords& c2);
    friend constexpr bool operator==(const BoardCoords& c1, const BoardCoords& c2) {
        return c1.x == c2.x && c1.y == c2.y;
    }
    friend constexpr bool operator!=(const BoardCoords& c1, const BoardCoords& c2) { return !(c1 == c2); }

    // False for a null; otherwise component equality.
    bool Equals(const BoardCoords* obj) const { return obj != nullptr && *this == *obj; }
    // An object of any other kind is never equal to a cell.
    template <typename T>
    bool Equals(const T* obj) const {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, BoardCoords>) {
            return Equals(static_cast<const BoardCoords*>(obj));
        } else {
            return false;
        }
    }

    // Wrap-around sum of x and y: (2, 3) and (3, 2) share a hash.
    int32_t GetHashCode() const;

    // Both components negated, in place.
    void ChangeToOpposite();

    // In place, for a step along one axis: a non-zero x becomes its sign and y
    // is kept; otherwise y becomes +1 when positive and -1 when not, so (0, 0)
    // becomes (0, -1).
    void Normalize();
};

}  // namespace inlay

template <>
struct std::hash<inlay::BoardCoords> {
    size_t operator()(const inlay::BoardCoords& c) const noexcept {
        return std::hash<int32_t>{}(c.GetHashCode());
    }
};
