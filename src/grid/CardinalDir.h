// The four compass directions of the board, plus "no direction".
#pragma once

#include <cstdint>

namespace inlay {

enum class CardinalDir : int32_t {
    North = 0,
    East = 1,
    South = 2,
    West = 3,
    None = 4,
};

}  // namespace inlay
