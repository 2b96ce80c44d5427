// Lifecycle states of a board area.
#pragma once

namespace inlay {

enum class BoardAreaState : int {
    NotCreated = 0,
    Created = 1,
    Starting = 2,
    ReadyToPlay = 3,
    Playing = 4,
    Finishing = 5,
    Failing = 6,
    Done = 7,
};

}  // namespace inlay
