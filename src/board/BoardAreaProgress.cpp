// How far a board area has come, for the percentage of a lost level.
#include <algorithm>

#include "board/BoardAreaBeh.h"
#include "board/TilesMoveChain.h"
#include "tiles/TileBeh.h"

namespace inlay {

float BoardAreaBeh::HeldTilesProgress() const {
    // A completed tile stays on the list until its removal is over; it counts once, as completed.
    const auto onBoard = std::count_if(tiles.begin(), tiles.end(), [this](ObjectRef ref) {
        const auto* tile = scene().Get<TileBeh>(ref);
        return tile && tile->GetState() != TileState::Removing && tile->GetState() != TileState::Done;
    });
    size_t hidden = 0;
    for (const auto& chain : chains) hidden += chain->GetRefillTiles().size();
    const float held = static_cast<float>(removal.nCompletedTiles) + static_cast<float>(onBoard) +
                       static_cast<float>(hidden);
    return held > 0.0f ? static_cast<float>(removal.nCompletedTiles) / held : 0.0f;
}

}  // namespace inlay
