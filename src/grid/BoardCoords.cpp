/*
 * Arithmetic on board cells and offsets, done on unsigned integers so that results past the 32-bit
 * range wrap around.
 */
#include "grid/BoardCoords.h"

namespace inlay {
namespace {

// Signed overflow is undefined in C++, so the sum is taken on uint32_t and converted back:
// 2147483647 + 1 gives -2147483648.
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

BoardCoords operator+(const BoardCoords& c1, const BoardCoords& c2) {
    return {WrapAdd(c1.x, c2.x), WrapAdd(c1.y, c2.y)};
}

BoardCoords operator-(const BoardCoords& c1, const BoardCoords& c2) {
    return {WrapSub(c1.x, c2.x), WrapSub(c1.y, c2.y)};
}

int32_t BoardCoords::GetHashCode() const {
    return WrapAdd(x, y);
}

void BoardCoords::ChangeToOpposite() {
    x = WrapSub(0, x);
    y = WrapSub(0, y);
}

void BoardCoords::Normalize() {
    if (x != 0) {
        x = x > 0 ? 1 : -1;
    } else {
        y = y > 0 ? 1 : -1;
    }
}

}  // namespace inlay
