/*
 * Moves a line of tiles towards a target cell, each keeping behind the one before it. Tiles are
 * gathered with AddTile, StartMoving orders them by distance and gives out cells, and UpdateMoving
 * advances them until they arrive; a stable chain stays in Moving and can take more through
 * PushTile. List order is cell order, so PushTile and FindAndRemoveTile give the cells out anew. A
 * separate stack holds refill tiles, and the collision tests compare this chain with another's
 * target and direction.
 */
#include "board/TilesMoveChain.h"

#include <algorithm>
#include <cmath>

#include "board/BoardAreaBeh.h"
#include "config/SharedConfig.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "tiles/TileBeh.h"

namespace inlay {
namespace {

float DebugRotation(CardinalDir d) {
    switch (d) {
        case CardinalDir::East:
            return -90.0f;
        case CardinalDir::South:
            return -180.0f;
        case CardinalDir::West:
            return -270.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

TilesMoveChain::TilesMoveChain(CardinalDir _dir, BoardCoords _targetCoords, Vec3 _targetPosition,
                               BoardAreaBeh* _boardArea, bool _isStable, float _moveMaxSpeed)
    : targetCoords(_targetCoords),
      targetPosition(_targetPosition),
      dir(_dir),
      moveMaxSpeed(_moveMaxSpeed),
      isStable(_isStable),
      boardArea(_boardArea) {
    // Placing followers and testing collisions both need one of the four sides, so a bad direction
    // is replaced here.
    if (!dir.IsDefined() || static_cast<int>(_dir) > static_cast<int>(CardinalDir::West)) {
        Log::Error("Empty direction of tiles chain. Changed to west.");
        dir.SetDir(CardinalDir::West);
    }
    if (SharedConfig::inDebug && boardArea) {
        debugChainHeadBase = boardArea->debugChainHeadBase;
        debugChainBodyBase = boardArea->debugChainBodyBase;
    }
}

TilesMoveChain::~TilesMoveChain() {
    if (!Engine::Exists()) return;
    // A chain never leaves a tile pointing at it.
    for (ObjectRef ref : tiles) {
        // The tile may have joined another chain meanwhile, and stopping it would then break that
        // chain's movement.
        if (TileBeh* t = Tile(ref); t && t->GetChain() == this) t->StopMoveInChain();
    }
    ClearDebug();
}

// Null means a dead tile or no engine, so callers look a tile up at each use instead of keeping
// pointers.
TileBeh* TilesMoveChain::Tile(ObjectRef ref) const {
    if (!Engine::Exists()) return nullptr;
    return Engine::Get().scene.Get<TileBeh>(ref);
}

bool TilesMoveChain::ContainsTile(ObjectRef tile) const {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

void TilesMoveChain::AddTile(ObjectRef tile) {
    if (!Tile(tile)) {
        Log::Error("Wrong tile object for a tiles chain.");
        return;
    }
    if (state != TilesMoveChainState::NotActive) {
        Log::Error("Trying to add a new tile to a tiles chain not in NotActive state.");
        return;
    }
    if (!ContainsTile(tile)) tiles.push_back(tile);
}

void TilesMoveChain::PushTile(ObjectRef tile) {
    if (state != TilesMoveChainState::Moving) {
        Log::Error("Trying to push a new tile to a tiles chain not in Moving state.");
        return;
    }
    TileBeh* t = Tile(tile);
    if (!t) {
        Log::Error("Wrong tile object for a tiles chain.");
        return;
    }
    // Appended without sorting: a newcomer goes to the tail and gets the cell behind the last
    // tile.
    if (!ContainsTile(tile)) tiles.push_back(tile);
    t->StartMoveInChain(this, moveMaxSpeed);
    UpdateCoordsInChain();
}

void TilesMoveChain::UpdateCoordsInChain() {
    // Turned round, the step leads from the target back along the queue. A West chain with target
    // (2, 0) gives its tiles (2, 0), (3, 0), (4, 0).
    BoardCoords step = dir.ToBoardCoords();
    step.Normalize();
    step.ChangeToOpposite();
    BoardCoords c = targetCoords;
    for (ObjectRef ref : tiles) {
        TileBeh* t = Tile(ref);
        if (!t) continue;
        t->SetBoardCoords(c);
        Vec3 cellPos = boardArea ? boardArea->CalcTilePosition(c) : targetPosition;
        // Speed grows with the distance left, so that tiles with unequal ways to go arrive
        // together. At scale 1 and moveMaxSpeed 3, a tile 2 away gets 6 and a tile 1 away gets 3.
        t->SetSpeedInChain(Vec3::Distance(cellPos, t->GetPosition()) / SharedConfig::tileSizeScale *
                           moveMaxSpeed);
        c = c + step;
    }
}

void TilesMoveChain::StartMoving() {
    // Dead tiles cannot be ordered or moved.
    tiles.erase(std::remove_if(tiles.begin(), tiles.end(), [this](ObjectRef r) { return !Tile(r); }),
                tiles.end());
    // The nearest tile must come first, since cells are given out in list order. Equal distances
    // keep the order in which tiles were added.
    std::stable_sort(tiles.begin(), tiles.end(), [this](ObjectRef a, ObjectRef b) {
        return Vec3::Distance(Tile(a)->GetPosition(), targetPosition) <
               Vec3::Distance(Tile(b)->GetPosition(), targetPosition);
    });
    for (ObjectRef ref : tiles) Tile(ref)->StartMoveInChain(this, moveMaxSpeed);
    UpdateCoordsInChain();
    state = TilesMoveChainState::Moving;
}

bool TilesMoveChain::UpdateMoving(float deltaTime) {
    if (state == TilesMoveChainState::Done) return true;
    if (state == TilesMoveChainState::NotActive) {
        ClearDebug();
        return false;
    }
    Vec3 back = dir.ToVector3() * SharedConfig::tileSizeScale;
    Vec3 limit = targetPosition;
    bool arrived = true;
    for (ObjectRef ref : tiles) {
        TileBeh* t = Tile(ref);
        if (!t) continue;
        // Called outside the && below, so that each live tile moves even when one ahead has not
        // arrived.
        bool tileArrived = t->MoveInChain(limit, dir, deltaTime);
        arrived = arrived && tileArrived;
        // The next tile may come no closer than one tile behind this one. Going West at scale 1,
        // back is -1 in x, so a tile at x = 2 gives its follower the limit x = 3.
        limit = t->GetPosition() - back;
    }
    UpdateDebug();
    // A chain without live tiles counts as arrived and finishes at once unless it is stable.
    if (arrived && !isStable) {
        for (ObjectRef ref : tiles) {
            if (TileBeh* t = Tile(ref)) t->StopMoveInChain();
        }
        state = TilesMoveChainState::Done;
        ClearDebug();
        return true;
    }
    return false;
}

bool TilesMoveChain::FindAndRemoveTile(ObjectRef remTile) {
    auto it = std::find(tiles.begin(), tiles.end(), remTile);
    if (it == tiles.end()) return false;
    tiles.erase(it);
    if (TileBeh* t = Tile(remTile); t && t->GetChain() == this) t->StopMoveInChain();
    // The tiles behind the gap move up: if cells (2, 0), (3, 0), (4, 0) lose their middle tile,
    // the last one now heads for (3, 0).
    UpdateCoordsInChain();
    return true;
}

void TilesMoveChain::MoveTarget(BoardCoords newTarget, Vec3 newTargetPos) {
    if (newTarget == targetCoords) return;
    targetCoords = newTarget;
    targetPosition = newTargetPos;
    UpdateCoordsInChain();
}

void TilesMoveChain::ExtendChain(BoardCoords newTarget, Vec3 newTargetPosition) {
    if (newTarget == targetCoords) {
        Log::Error("Try to extend chain with the same target.");
        return;
    }
    // The new target must lie straight ahead. For a West chain at (2, 0), (0, 0) is accepted and
    // (4, 0), which lies behind, is refused.
    BoardCoords d = newTarget - targetCoords;
    d.Normalize();
    if (d != dir.ToBoardCoords()) {
        Log::Error("Wrong extension of chain.");
        return;
    }
    targetCoords = newTarget;
    targetPosition = newTargetPosition;
}

void TilesMoveChain::PushRefillTile(ObjectRef tile) {
    if (std::find(refillTiles.begin(), refillTiles.end(), tile) != refillTiles.end()) {
        Log::Error("Refill tiles list already contains the tile.");
        return;
    }
    refillTiles.push_back(tile);
}

// PopRefillTile takes from the back, so a tile put in front comes out last.
void TilesMoveChain::PushFrontRefillTile(ObjectRef tile) {
    if (std::find(refillTiles.begin(), refillTiles.end(), tile) != refillTiles.end()) {
        Log::Error("Refill tiles list already contains the tile.");
        return;
    }
    refillTiles.insert(refillTiles.begin(), tile);
}

ObjectRef TilesMoveChain::PopRefillTile() {
    // A refill tile destroyed from outside is skipped.
    while (!refillTiles.empty()) {
        ObjectRef top = refillTiles.back();
        refillTiles.pop_back();
        if (Tile(top)) return top;
    }
    return {};
}

Vec3 TilesMoveChain::GetShiftVector3() const {
    if (!moveDir) return {};
    return moveDir->ToVector3() * moveShift;
}

// Covers the whole line behind the target, however many tiles the chain holds. For a West chain at
// (2, 0), (5, 0) is contained and (1, 0) is not.
bool TilesMoveChain::ContainsAnotherTarget(BoardCoords a) const {
    const BoardCoords& t = targetCoords;
    if (a == t) return true;
    if (a.x == t.x) {
        if (dir.IsEqual(CardinalDir::South) && a.y > t.y) return true;
        if (dir.IsEqual(CardinalDir::North) && a.y < t.y) return true;
    }
    if (a.y == t.y) {
        if (dir.IsEqual(CardinalDir::West) && a.x > t.x) return true;
        if (dir.IsEqual(CardinalDir::East) && a.x < t.x) return true;
    }
    return false;
}

bool TilesMoveChain::OverlappedWith(BoardCoords a, CardinalDir anotherDir) const {
    // With contained cells ruled out, a target on the same line lies ahead, and a chain of the
    // same direction trails back over this one. West chains at (2, 0) and (0, 0) overlap.
    if (ContainsAnotherTarget(a)) return false;
    CardinalDir d = dir.GetDir();
    if (a.x == targetCoords.x && d == anotherDir && (d == CardinalDir::North || d == CardinalDir::South))
        return true;
    if (a.y == targetCoords.y && d == anotherDir && (d == CardinalDir::West || d == CardinalDir::East))
        return true;
    return false;
}

ChainCollisionResult TilesMoveChain::HasCollisionsWith(BoardCoords a, CardinalDir anotherDir) const {
    const BoardCoords& t = targetCoords;
    CardinalDir d = dir.GetDir();
    if (static_cast<int>(d) < 0 || static_cast<int>(d) > static_cast<int>(CardinalDir::West)) {
        Log::Error("Wrong direction of chain.");
        return ChainCollisionResult::Clear;
    }
    if (ContainsAnotherTarget(a)) return ChainCollisionResult::Inside;
    if (OverlappedWith(a, anotherDir)) return ChainCollisionResult::Overlap;
    switch (d) {
        case CardinalDir::North:
            if (a.y > t.y) return ChainCollisionResult::Clear;
            break;
        case CardinalDir::South:
            if (a.y < t.y) return ChainCollisionResult::Clear;
            break;
        case CardinalDir::East:
            if (a.x > t.x) return ChainCollisionResult::Clear;
            break;
        case CardinalDir::West:
            if (a.x < t.x) return ChainCollisionResult::Clear;
            break;
        default:
            break;
    }
    // The other chain crosses only if it passes this line on its way to a. For a North chain at
    // (3, 5), an East chain to (5, 2) passes column 3 below row 5 and intersects; one to (1, 2)
    // stops short and is clear.
    if (d == CardinalDir::North || d == CardinalDir::South) {
        if ((anotherDir == CardinalDir::East && t.x < a.x) || (anotherDir == CardinalDir::West && a.x < t.x))
            return ChainCollisionResult::Intersection;
    } else {
        if ((anotherDir == CardinalDir::North && t.y < a.y) ||
            (anotherDir == CardinalDir::South && a.y < t.y))
            return ChainCollisionResult::Intersection;
    }
    return ChainCollisionResult::Clear;
}

void TilesMoveChain::Clear() {
    for (ObjectRef ref : tiles) {
        if (TileBeh* t = Tile(ref); t && t->GetChain() == this) t->StopMoveInChain();
    }
    tiles.clear();
    if (Engine::Exists()) {
        // Waiting refill tiles are destroyed with the chain's contents, whereas the moving tiles
        // above are only released.
        for (ObjectRef ref : refillTiles) Engine::Get().scene.Destroy(ref);
    }
    refillTiles.clear();
    ClearDebug();
}

void TilesMoveChain::ClearDebug() {
    if (!Engine::Exists()) return;
    Scene& scene = Engine::Get().scene;
    scene.Destroy(debugChainHead);
    debugChainHead.Reset();
    for (ObjectRef ref : debugChainBodies) scene.Destroy(ref);
    debugChainBodies.clear();
}

void TilesMoveChain::UpdateDebug() {
    // Markers are rebuilt on each call, and cleared before the check so that none stay when
    // debugging is off.
    ClearDebug();
    if (!SharedConfig::inDebug || !debugChainHeadBase || !debugChainBodyBase || !boardArea) return;
    Scene& scene = Engine::Get().scene;
    float rot = DebugRotation(dir.GetDir());
    debugChainHead = debugChainHeadBase->Instantiate(scene, boardArea->CalcTilePosition(targetCoords), rot);
    BoardCoords back = Direction::UnitVector(dir.GetOppositeDir());
    int n = boardArea->CountTilesInDir(targetCoords, dir.GetOppositeDir());
    BoardCoords c = targetCoords;
    for (int i = 0; i < n; ++i) {
        c = c + back;
        debugChainBodies.push_back(
            debugChainBodyBase->Instantiate(scene, boardArea->CalcTilePosition(c), rot));
    }
}

}  // namespace inlay
