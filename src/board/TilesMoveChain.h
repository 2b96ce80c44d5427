// A line of tiles sliding toward a target cell: the first tile bound for the
// target, each next one a cell further back. Spring chains also keep a stack
// of hidden refill tiles and, in a separated spring, their own sinking state.
#pragma once

#include <memory>
#include <vector>

#include "grid/BoardCoords.h"
#include "grid/Direction.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "tiles/TileOwner.h"

namespace inlay {

class BoardAreaBeh;
class TileBeh;

enum class TilesMoveChainState : int { NotActive = 0, Moving = 1, Done = 2 };

enum class ChainCollisionResult : int { Clear = 0, Inside = 1, Overlap = 2, Intersection = 3 };

class TilesMoveChain : public TileChain {
  public:
    TilesMoveChain(CardinalDir _dir, BoardCoords _targetCoords, Vec3 _targetPosition,
                   BoardAreaBeh* _boardArea, bool _isStable, float _moveMaxSpeed);
    ~TilesMoveChain() override;
    TilesMoveChain(const TilesMoveChain&) = delete;
    TilesMoveChain& operator=(const TilesMoveChain&) = delete;

    // While building (NotActive only); a tile already in the chain is skipped.
    void AddTile(ObjectRef tile);
    // A new last tile of a Moving chain; all cells are reassigned.
    void PushTile(ObjectRef tile);
    void StartMoving();
    void StopMoving() { state = TilesMoveChainState::NotActive; }
    // One movement step; true exactly when an unstable chain has just finished.
    bool UpdateMoving(float deltaTime);
    bool FindAndRemoveTile(ObjectRef remTile) override;
    void MoveTarget(BoardCoords newTarget, Vec3 newTargetPos);
    void ExtendChain(BoardCoords newTarget, Vec3 newTargetPosition);

    void PushRefillTile(ObjectRef tile);
    void PushFrontRefillTile(ObjectRef tile);
    // The top of the refill stack, or a null ref.
    ObjectRef PopRefillTile();

    ObjectRef GetLastTile() const { return tiles.empty() ? ObjectRef{} : tiles.back(); }
    bool IsRefillEmpty() const { return refillTiles.empty(); }
    bool IsAllEmpty() const { return tiles.empty() && refillTiles.empty(); }
    int GetLeftTiles() const { return static_cast<int>(tiles.size() + refillTiles.size()); }
    BoardCoords GetTargetCoords() const { return targetCoords; }
    Vec3 GetTargetPos() const { return targetPosition; }
    const Direction& GetDirection() const { return dir; }
    TilesMoveChainState GetState() const { return state; }
    bool IsStable() const { return isStable; }
    const std::vector<ObjectRef>& GetTiles() const { return tiles; }
    const std::vector<ObjectRef>& GetRefillTiles() const { return refillTiles; }
    bool ContainsTile(ObjectRef tile) const;

    // Display offset of a separated spring's tiles.
    Vec3 GetShiftVector3() const override;

    bool ContainsAnotherTarget(BoardCoords anotherTarget) const;
    bool OverlappedWith(BoardCoords anotherTarget, CardinalDir anotherDir) const;
    ChainCollisionResult HasCollisionsWith(BoardCoords anotherTarget, CardinalDir anotherDir) const;

    // Unlinks the tiles, destroys the hidden refill tiles and the debug markers.
    void Clear();

    // Sinking state of a separated spring (driven by the board area).
    std::shared_ptr<Direction> moveDir;
    float moveShift = 0.0f;
    bool springBack = false;
    bool springAtTop = false;
    int tilesShift = 0;
    int tilesShiftMax = 1;
    float springDelay = 0.0f;

    PrefabRef debugChainHeadBase;
    PrefabRef debugChainBodyBase;

  private:
    TileBeh* Tile(ObjectRef ref) const;
    void UpdateCoordsInChain();
    void ClearDebug();
    void UpdateDebug();

    std::vector<ObjectRef> tiles;
    std::vector<ObjectRef> refillTiles;
    BoardCoords targetCoords;
    Vec3 targetPosition;
    Direction dir;
    float moveMaxSpeed = 0.0f;
    bool isStable = false;
    BoardAreaBeh* boardArea = nullptr;
    TilesMoveChainState state = TilesMoveChainState::NotActive;
    ObjectRef debugChainHead;
    std::vector<ObjectRef> debugChainBodies;
};

}  // namespace inlay
