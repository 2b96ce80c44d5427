// The music a level plays; every level plays the same one.
#pragma once

namespace inlay {

enum class LevelMusic : int {
    Work = 0,
};

}  // namespace inlay
