// Board area: Static areas closing gaps, springs sinking and springing back.
#include "board/BoardAreaBeh.h"

#include <algorithm>
#include <cmath>

#include "board/BoardAreaScheme.h"
#include "board/BoardLevel.h"
#include "board/TilesMoveChain.h"
#include "config/SharedConfig.h"
#include "platform/Log.h"
#include "tiles/GameRules.h"
#include "tiles/TileBeh.h"
#include "ui/SoundMngrBeh.h"

namespace inlay {

// Moves the tiles of an area: chains slide tiles into gaps, and springs sink and climb back.
// Motion is kept in two parts, whole cells that are added to the tile positions and a remainder
// below one tile that is added only for drawing. UpdateMoving runs the chains first, then moves a
// spring either as a whole, with the state in motion, or chain by chain, with the state in each
// chain. CellsToShift splits the distance, ShiftChain applies the whole cells and refills, and
// SpringBookkeeping decides when to pause and turn round. FindChainForRemovedTile and
// PushTileInChain serve the removal of completed tiles.
bool BoardAreaBeh::IsSeparatedSpring() const {
    return scheme && scheme->GetAreaType() == BoardAreaType::Spring && scheme->IsSeparatedSpring();
}

Vec2 BoardAreaBeh::GetShiftVector2() const {
    return motion.moveDir ? motion.moveDir->ToVector2() * motion.moveShift : Vec2{};
}

Vec3 BoardAreaBeh::GetShiftVector3() const {
    return Vec3(GetShiftVector2());
}

// Distance for this time step from the base speed plus a gain for the units collected so far. In
// smooth mode full blocks count less and less: with blocks of 10 and a step of 0.1, 25 units give
// acc * (10 * 1.0 + 10 * 0.9 + 5 * 0.8) = 23 * acc instead of 25 * acc.
float BoardAreaBeh::CalcMovePerTime(float deltaTime) const {
    const float acc = scheme ? scheme->GetAcceleratePerUnit() : 0.0f;
    if (!scheme || !scheme->IsSmoothAcc() || acc <= 0.0f)
        return (acc * static_cast<float>(removal.units) + motion.moveSpeed) * deltaTime;
    // Every block of units adds less than the one before, down to about 0.2.
    float sum = 0.0f;
    float f = 1.0f;
    int left = removal.units;
    // The loop ends only because each pass takes a block off, so smoothAccBlock must be above
    // zero.
    while (left >= smoothAccBlock) {
        sum += acc * static_cast<float>(smoothAccBlock) * f;
        left -= smoothAccBlock;
        if (f >= 0.2f) f -= smoothAccStep;
    }
    sum += acc * static_cast<float>(left) * f;
    return (sum + motion.moveSpeed) * deltaTime;
}

// A whole spring gains the same for every unit; a separated one's rows in diminishing steps.
float BoardAreaBeh::GetSinkSpeed() const {
    if (!scheme || scheme->GetAreaType() != BoardAreaType::Spring || !motion.moving) return 0.0f;
    // One second of movement equals the speed, so the time step is simply 1.
    if (IsSeparatedSpring()) return CalcMovePerTime(1.0f);
    return motion.moveSpeed + scheme->GetAcceleratePerUnit() * static_cast<float>(removal.units);
}

void BoardAreaBeh::StartMoving() {
    if (!scheme || scheme->GetAreaType() != BoardAreaType::Spring || motion.moving) return;
    // Tiles are handed out only when the area stands on a whole cell, so that each chain has one
    // more tile ready before sinking begins. The loop uses a copy of the list, which also keeps
    // the chains alive.
    if (motion.moveShift < SharedConfig::epsilon) {
        const auto all = chains;
        for (auto& chain : all) PushTileInChain(chain.get());
    }
    motion.moving = true;
}

TilesMoveChain* BoardAreaBeh::FindChainInList(const TilesMoveChain* chain) const {
    for (const auto& c : chains) {
        if (c.get() == chain) return c.get();
    }
    return nullptr;
}

// Finds the chain that will close the gap of a removed tile. A chain that already holds the tile
// gives it up and is returned; otherwise random allowed directions are tried until one fits. Null
// means that no chain can take it now, and TakeDoneTilesOff then postpones the tile.
TilesMoveChain* BoardAreaBeh::FindChainForRemovedTile(ObjectRef tileRef) {
    for (auto& chain : chains) {
        if (chain->FindAndRemoveTile(tileRef)) return chain.get();
    }
    auto* tile = scene().Get<TileBeh>(tileRef);
    if (!tile) return nullptr;
    const BoardCoords c = tile->GetBoardCoords();

    CardinalDirMask excluded;
    int tries = removedTileTries;
    while (!excluded.AreAllTrue()) {
        CardinalDir d = scheme->GetRandomShift(excluded);
        // No direction is left. It is an error only if none has been excluded yet, as the scheme
        // then offered nothing at all; otherwise every choice was blocked by other chains.
        if (d == CardinalDir::None) {
            if (excluded.AreAllFalse()) Log::Error("Can't find a new direction of shift for a removed tile.");
            return nullptr;
        }
        TilesMoveChain* overlapped = nullptr;
        bool blocked = false;
        for (auto& chain : chains) {
            ChainCollisionResult r = chain->HasCollisionsWith(c, d);
            // The cell already lies in this chain's path, so its movement closes the gap as well.
            // An overlap is only remembered, because a later chain may still cross this direction
            // and rule it out.
            if (r == ChainCollisionResult::Inside) return chain.get();
            if (r == ChainCollisionResult::Overlap) overlapped = chain.get();
            if (r == ChainCollisionResult::Intersection) {
                blocked = true;
                break;
            }
        }
        if (!blocked) {
            TilesMoveChain* chain = overlapped;
            if (chain) {
                // The chain stands still while its path and its tiles change, and StartMoving
                // below sets it going with the new set.
                chain->StopMoving();
                chain->ExtendChain(c, CalcTilePosition(c));
            } else {
                auto made = std::make_shared<TilesMoveChain>(d, c, CalcTilePosition(c), this, false,
                                                             scheme->GetChainSpeed());
                chains.push_back(made);
                chain = made.get();
            }
            FillChain(chain, tileRef);
            chain->StartMoving();
            return chain;
        }
        excluded.SetValue(d, true);
        if (--tries <= 0) {
            Log::Info("Used all tries to find a direction for removed tile.");
            return nullptr;
        }
    }
    return nullptr;
}

// Adds the tiles that lie behind the target on the chain's line. For target (2, 5) and step (0,
// 1), a tile at (2, 3) differs by (0, 2), which normalizes to the step, so it joins; one at (3, 3)
// does not, nor does one on the target itself.
void BoardAreaBeh::FillChain(TilesMoveChain* chain, ObjectRef exceptTile) {
    if (!chain) return;
    const BoardCoords step = chain->GetDirection().ToBoardCoords();
    const BoardCoords target = chain->GetTargetCoords();
    for (ObjectRef ref : tiles) {
        if (ref == exceptTile) continue;
        auto* t = scene().Get<TileBeh>(ref);
        // A tile whose removal has started leaves the board in the next
        // update; its cell is then closed by the chain on its line.
        if (!t || IsGone(t)) continue;
        BoardCoords d = target - t->GetBoardCoords();
        d.Normalize();
        if (d == step) chain->AddTile(ref);
    }
}

void BoardAreaBeh::PushTileInChain(TilesMoveChain* chain) {
    PushTileInChain(chain, false);
}

// Brings one tile in at the tail of the chain. A spring takes it from the chain's hidden refill,
// which may first be topped up with a new tile, while other types create it directly on the board.
// If nothing can be placed, the chain stays as it is.
void BoardAreaBeh::PushTileInChain(TilesMoveChain* chain, bool springingBack) {
    if (!chain || !scheme) return;
    Scene& sc = scene();
    BoardCoords back = chain->GetDirection().ToBoardCoords();
    back.ChangeToOpposite();
    const Vec3 backVec(static_cast<float>(back.x), static_cast<float>(back.y), 0.0f);

    // An empty chain takes the tile for its target cell; otherwise the cell behind the last tile
    // is used. Only the position is pushed outwards below, so cell and position can differ until
    // the chain has slid the tile in.
    BoardCoords cell = chain->GetTargetCoords();
    Vec3 pos = chain->GetTargetPos();
    if (auto* last = sc.Get<TileBeh>(chain->GetLastTile())) {
        cell = last->GetBoardCoords() + back;
        pos = last->GetPosition() + backVec * SharedConfig::tileSizeScale;
    }
    // A new tile always enters from at least one cell outside the area.
    const Vec2 start = scheme->GetStart();
    const Vec2 end = scheme->GetEnd();
    const float t = SharedConfig::tileSizeScale;
    switch (chain->GetDirection().GetOppositeDir()) {
        case CardinalDir::West:
            pos.x = std::min(pos.x, start.x - t);
            break;
        case CardinalDir::East:
            pos.x = std::max(pos.x, end.x + t);
            break;
        case CardinalDir::South:
            pos.y = std::min(pos.y, start.y - t);
            break;
        case CardinalDir::North:
            pos.y = std::max(pos.y, end.y + t);
            break;
        default:
            break;
    }
    // Stored positions leave out the partial shift, which is added for drawing, so it is taken off
    // here to make the tile appear exactly at the chosen entry point.
    pos -= IsSeparatedSpring() ? chain->GetShiftVector3() : GetShiftVector3();

    ObjectRef newTile;
    const int iMat = scheme->GetMatIndex();
    if (scheme->GetAreaType() == BoardAreaType::Spring) {
        // Springing back brings back the tiles that sank out; only when there
        // are none left does the endless supply make a new one, so that the
        // hidden stack never grows through a long game.
        const bool makeNew = !springingBack || chain->IsRefillEmpty();
        if (level && !level->IsTimeLevel() && makeNew) {
            // Blueprints are made in batches and used up one at a time; a new batch is asked for
            // only when the list has run out.
            if (filling.waitingTiles.empty()) {
                if (GameRules* rules = LevelRules()) {
                    rules->FillPuzzleList(filling.waitingTiles, level->GetRulesPool(), newTilesBatch,
                                          scheme->GetPool(), scheme->GetNewTileRules(),
                                          scheme->GetMinSplits(), scheme->GetMaxSplits(), removal.units);
                }
            }
            if (!filling.waitingTiles.empty()) {
                TileBlueprint bp = TakeRandom(filling.waitingTiles);
                AddTile({0, 0}, refillPosition, iMat,
                        {.refillChain = chain, .pushFront = true, .blueprint = &bp});
            }
        }
        ObjectRef popped = chain->PopRefillTile();
        if (auto* tile = sc.Get<TileBeh>(popped)) {
            if (AddTile(cell, pos, iMat, {.existTile = popped})) {
                tile->Activate();
                newTile = popped;
            } else {
                // A tile that could not be placed goes back to the refill instead of being lost.
                chain->PushRefillTile(popped);
            }
        }
    } else {
        newTile = AddTile(cell, pos, iMat);
    }
    if (newTile) chain->PushTile(newTile);
}

int BoardAreaBeh::CellsToShift(float& shift, bool back, int shifted, float distance) {
    const float t = SharedConfig::tileSizeScale;
    int n = 0;
    if (back) {
        shift += -springBackFactor * distance;
        while (shift < 0.0f) {
            n += 1;
            shift += t;
        }
        // Never above the start position.
        if (n > shifted) {
            shift = 0.0f;
            n = shifted;
        }
    } else {
        shift += distance;
        while (shift >= t) {
            n += 1;
            shift -= t;
        }
    }
    return n;
}

// Moves a chain by n whole cells along the area's direction, or against it when climbing. The
// caller has already reduced the partial shift by the same cells, so the drawn tiles do not jump.
void BoardAreaBeh::ShiftChain(TilesMoveChain& chain, int n, bool back) {
    Scene& sc = scene();
    BoardCoords v = motion.moveDir ? motion.moveDir->ToBoardCoords() : BoardCoords{};
    v = BoardCoords(v.x * n, v.y * n);
    if (back) v.ChangeToOpposite();
    const float t = SharedConfig::tileSizeScale;
    const Vec3 move(static_cast<float>(v.x) * t, static_cast<float>(v.y) * t, 0.0f);
    const BoardCoords size = scheme->GetSize();

    chain.StopMoving();
    const Vec3 shiftVec = IsSeparatedSpring() ? chain.GetShiftVector3() : GetShiftVector3();
    std::vector<ObjectRef> out;
    const std::vector<ObjectRef> chainTiles = chain.GetTiles();
    for (ObjectRef ref : chainTiles) {
        auto* tile = sc.Get<TileBeh>(ref);
        if (!tile) continue;
        tile->Translate(move);
        BoardCoords c = tile->GetBoardCoords() + v;
        // Only the side the tiles move towards counts; tiles waiting outside the opposite edge
        // must not be taken for sunk ones. With 6 columns and a move of +1, column 5 becomes 6 and
        // is beyond.
        bool beyond = (c.x < 0 && v.x < 0) || (c.x >= size.x && v.x > 0) || (c.y < 0 && v.y < 0) ||
                      (c.y >= size.y && v.y > 0);
        Vec3 drawn = tile->GetPosition() + shiftVec;
        // A place tile whose gems are still flying in stays until it is removed.
        if (beyond && !scheme->IsTileInside(drawn.XY()) && tile->GetState() == TileState::Active)
            out.push_back(ref);
    }
    for (auto it = out.rbegin(); it != out.rend(); ++it) {
        // The tile has to leave both the chain and the area's list, as CheckChainsConsistency
        // compares the two counts.
        chain.FindAndRemoveTile(*it);
        RemoveTileFromList(*it);
        if (auto* tile = sc.Get<TileBeh>(*it)) tile->Deactivate();
        chain.PushRefillTile(*it);
    }
    // The target travels with the tiles; left behind, it would no longer match their new places
    // when the chain starts again.
    chain.MoveTarget(chain.GetTargetCoords() + v, chain.GetTargetPos() + move);
    chain.StartMoving();

    if (back) {
        if (!FindChainInList(&chain)) {
            Log::Error("Can't find a chain in list to save tile for spring.");
        } else {
            // In the endless mode every push brings a tile: one that sank out, or a new one.
            const bool endless = level && !level->IsTimeLevel();
            // Each cell climbed opens one at the tail, so up to n tiles come in. In a time level
            // this stops as soon as the refill is empty.
            for (int i = 0; i < n && (endless || !chain.IsRefillEmpty()); ++i) PushTileInChain(&chain, true);
        }
    }
}

// Counts the cells sunk and turns the spring round. Climbing ends only when no whole cell and no
// partial shift remain; then come a pause and a new descent.
void BoardAreaBeh::SpringBookkeeping(bool& back, bool& atTop, float& delay, int& shifted, float shift, int n,
                                     float deltaTime) {
    if (!back) {
        shifted += n;
        return;
    }
    shifted -= n;
    if (shifted > 0 || shift >= SharedConfig::epsilon) return;
    shifted = 0;
    if (atTop) {
        // Pausing at the top; sinking resumes when the pause is over.
        delay -= deltaTime;
        if (delay <= 0.0f) {
            delay = 0.0f;
            atTop = false;
            back = false;
        }
    } else {
        // The flag lets the sound play once per arrival. A tile completed during the pause clears
        // it, so the pause then begins again in full.
        atTop = true;
        delay = springDelayMax;
        if (auto* s = SoundMngrBeh::Published()) s->PlayTilesBump();
    }
}

void BoardAreaBeh::CheckChainsConsistency() {
    size_t inChains = 0;
    for (const auto& c : chains) inChains += c->GetTiles().size();
    if (inChains != tiles.size()) Log::Error("Not all tiles are in chains in moving area.");
}

void BoardAreaBeh::UpdateMoving(float deltaTime) {
    if (state == BoardAreaState::Playing) UpdateChains(deltaTime);
    // Chains slide only during play, but the spring itself depends on these two values alone. With
    // a base speed of zero it stays still whatever the units would add.
    if (!motion.moving || motion.moveSpeed == 0.0f) {
        if (std::fabs(motion.moveShift) < 0.001f) motion.moveShift = 0.0f;
        return;
    }
    if (IsSeparatedSpring()) {
        MoveSeparatedChains(deltaTime);
    } else {
        MoveWholeArea(deltaTime);
    }
}

// Chains slide their tiles into the gaps; a chain that has closed its gap is dropped.
void BoardAreaBeh::UpdateChains(float deltaTime) {
    // The index advances only when nothing was erased, because the next chain moves into the freed
    // place.
    for (size_t i = 0; i < chains.size();) {
        if (chains[i]->UpdateMoving(deltaTime)) {
            chains[i]->Clear();
            chains.erase(chains.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

// Each chain of a separated spring sinks and springs back on its own.
void BoardAreaBeh::MoveSeparatedChains(float deltaTime) {
    const auto all = chains;
    for (auto& chain : all) {
        int n =
            CellsToShift(chain->moveShift, chain->springBack, chain->tilesShift, CalcMovePerTime(deltaTime));
        if (n > 0) ShiftChain(*chain, n, chain->springBack);
        // An emptied chain is left out of the bookkeeping and so can no longer make the area fail.
        if (chain->IsAllEmpty()) continue;
        SpringBookkeeping(chain->springBack, chain->springAtTop, chain->springDelay, chain->tilesShift,
                          chain->moveShift, n, deltaTime);
        if (chain->tilesShift >= chain->tilesShiftMax) motion.failed = true;
    }
    CheckChainsConsistency();
}

// All chains share one shift, so the distance is split once and the same number of cells goes to
// each of them.
void BoardAreaBeh::MoveWholeArea(float deltaTime) {
    int n = CellsToShift(motion.moveShift, motion.springBack, motion.tilesShift, GetSinkSpeed() * deltaTime);
    if (n > 0) {
        const auto all = chains;
        for (auto& chain : all) ShiftChain(*chain, n, motion.springBack);
        CheckChainsConsistency();
    }
    // Checked after the shift and before the limit, so that an area without tiles left is not
    // marked as failed.
    if (IsComplete()) return;
    SpringBookkeeping(motion.springBack, motion.springAtTop, motion.springDelay, motion.tilesShift,
                      motion.moveShift, n, deltaTime);
    if (motion.tilesShift >= motion.tilesShiftMax) motion.failed = true;
}

}  // namespace inlay
