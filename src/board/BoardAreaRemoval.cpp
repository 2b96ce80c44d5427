// Board area: the bookkeeping of completed tiles, and the hints.
#include "board/BoardAreaBeh.h"

#include <algorithm>
#include <cmath>

#include "board/BoardAreaScheme.h"
#include "board/HinterBeh.h"
#include "board/TilesMoveChain.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "tiles/DestroyManager.h"
#include "tiles/GameRules.h"
#include "tiles/PartBeh.h"
#include "tiles/TileBeh.h"

namespace inlay {

// Keeps the tile list in step with the level's statistics and handles tiles whose removal is over.
// Each frame UpdateArea takes those tiles from the destroyer, strikes them off the list, finds a
// chain to close each gap and pushes a tile into it, and only then moves the chains. CompletedTile
// adds to units, which speed up the springs and end the hints past a limit. SearchHint looks for a
// matching pair among the listed tiles.
void BoardAreaBeh::AddTileToList(ObjectRef tileRef) {
    if (std::find(tiles.begin(), tiles.end(), tileRef) != tiles.end()) return;
    auto* tile = scene().Get<TileBeh>(tileRef);
    if (!tile) return;
    tiles.push_back(tileRef);
    GameRules* rules = LevelRules();
    if (!rules) return;
    const int pool = scheme->GetPool();
    rules->GetStats().IncPoolStats(pool, tile->IsHole());
    std::vector<int> own, opposite;
    tile->CollectParts(own, opposite);
    for (int a : own) rules->IncAreaStats(a, pool, tile->IsHole());
    for (int a : opposite) rules->IncAreaStats(a, pool, !tile->IsHole());
}

// Undoes what AddTileToList counted, with the same pool and the same hole flags. A tile that is
// not listed returns early, so a second call for it cannot lower the counts twice.
void BoardAreaBeh::RemoveTileFromList(ObjectRef tileRef) {
    auto it = std::find(tiles.begin(), tiles.end(), tileRef);
    if (it == tiles.end()) return;
    tiles.erase(it);
    auto* tile = scene().Get<TileBeh>(tileRef);
    if (!tile) return;
    if (ShowsHints()) tile->HideHint();
    GameRules* rules = LevelRules();
    if (!rules) return;
    const int pool = scheme->GetPool();
    rules->GetStats().DecPoolStats(pool, tile->IsHole());
    // A removed tile reports the parts it had when its removal started; a
    // tile that only leaves the visible board (a spring pushing it over its
    // edge) still carries them and is counted in again when it comes back.
    std::vector<int> own, opposite;
    if (IsGone(tile)) {
        own = tile->GetLostParts();
        opposite = tile->GetLostOpParts();
    } else {
        tile->CollectParts(own, opposite);
    }
    for (int a : own) rules->DecAreaStats(a, pool, tile->IsHole());
    // Opposite parts are counted under the reverse of the tile's own hole flag, as they were when
    // it was added.
    for (int a : opposite) rules->DecAreaStats(a, pool, !tile->IsHole());
}

// One frame of play: the tiles whose removal is over leave the board and
// their gaps are closed, then the area moves.
void BoardAreaBeh::UpdateArea(float deltaTime) {
    if (!scheme) return;
    destroyer->DisposeDoneTiles();
    TakeDoneTilesOff();
    UpdateMoving(deltaTime);
    destroyer->MoveDoneTiles();
}

// Each removed tile leaves the list and the rules' statistics; the chain that
// closes its gap takes a refill tile and a spring springs back. A tile no
// chain can take yet waits for a later frame.
void BoardAreaBeh::TakeDoneTilesOff() {
    std::vector<ObjectRef> postpone;
    const std::vector<ObjectRef> done = destroyer->GetDoneTiles();
    for (ObjectRef ref : done) {
        auto* tile = scene().Get<TileBeh>(ref);
        if (!tile) continue;
        if (tile->GetBoardArea() != this->ref()) {
            Log::Error("Tile in destroyer is not in the board area.");
            continue;
        }
        RemoveTileFromList(ref);
        if (scheme->GetAreaType() == BoardAreaType::Puzzle) continue;
        TilesMoveChain* chain = FindChainForRemovedTile(ref);
        if (!chain) {
            postpone.push_back(ref);
            continue;
        }
        PushTileInChain(chain);
        if (scheme->GetAreaType() == BoardAreaType::Spring) {
            if (IsSeparatedSpring()) {
                chain->springBack = true;
                chain->springAtTop = false;
            } else {
                motion.springBack = true;
                motion.springAtTop = false;
            }
        }
    }
    for (ObjectRef ref : postpone) destroyer->PostponeTile(ref);
}

bool BoardAreaBeh::CompletedTile(int cost, Vec3 coords, bool isHole) {
    removal.nCompletedTiles += 1;
    removal.units += cost;
    const bool bonus =
        completedTileEvent ? completedTileEvent({.value = cost, .coords = coords, .isHole = isHole}) : false;
    Trace::Event(
        "tile_completed",
        {{"area", std::to_string(areaIndex)}, {"hole", isHole ? "1" : "0"}, {"bonus", bonus ? "1" : "0"}});
    return bonus;
}

void BoardAreaBeh::SearchHint() {
    auto* h = scene().Get<HinterBeh>(hinter);
    if (!h || removal.units > hintMaxUnits || !h->IsTimeToShow() || tiles.size() < 2) return;
    // Only tiles that can still be tapped are worth pointing at.
    auto candidate = [this](ObjectRef ref) -> TileBeh* {
        auto* t = scene().Get<TileBeh>(ref);
        return t && t->GetState() == TileState::Active && t->GetBoardCoords().y >= hintMinRow ? t : nullptr;
    };
    auto shapes = [this](const TileBeh& t) {
        std::vector<int> types;
        for (ObjectRef p : t.GetParts()) {
            if (auto* part = scene().Get<PartBeh>(p)) types.push_back(part->type);
        }
        return types;
    };
    for (int i = 0; i < hintTries; ++i) {
        ObjectRef a = tiles[static_cast<size_t>(Random::Range(0, static_cast<int>(tiles.size())))];
        TileBeh* ta = candidate(a);
        if (!ta) continue;
        std::vector<int> aTypes = shapes(*ta);
        if (aTypes.empty()) continue;
        for (ObjectRef b : tiles) {
            TileBeh* tb = candidate(b);
            if (!tb || tb->IsHole() == ta->IsHole()) continue;
            std::vector<int> bTypes = shapes(*tb);
            bool fits = std::all_of(aTypes.begin(), aTypes.end(), [&](int t) {
                return std::find(bTypes.begin(), bTypes.end(), t) != bTypes.end();
            });
            if (!fits) continue;
            ta->ShowHint(hinter);
            tb->ShowHint(hinter);
            h->StartShow();
            return;
        }
    }
}

}  // namespace inlay
