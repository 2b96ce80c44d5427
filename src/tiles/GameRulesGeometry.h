// The game's rules object: makes complementary puzzle lists and single tiles
// steered by the board's running statistics.
#pragma once

#include "tiles/GameRules.h"

namespace inlay {

class GameRulesGeometry : public GameRules {
  public:
    GameRulesGeometry(bool _fullAreas, int _countTilesOrParts);

    void IncAreaStats(int iArea, int iPool, bool isHole) override;
    void DecAreaStats(int iArea, int iPool, bool isHole) override;
    void FillPuzzleList(std::vector<TileBlueprint>& tiles, int iAreasPool, int nTiles, int iTablePool,
                        const NewTileRules* newTileRules, int defMinSplits, int defMaxSplits,
                        int units) override;
    bool GetRandomTile(std::vector<TileArea>& tile, int iAreasPool, int forceHolePart, int iTablePool,
                       const NewTileRules* newTileRules, int units) override;

    bool IsFullAreas() const { return fullAreas; }

  private:
    void AddRandomTileAreas(std::vector<TileArea>& tile, bool isHole, int iTablePool, int iAreasPool,
                            const NewTileRules* newTileRules, int nRandomAreas, int units);
    // The pool's areas in window order, or all areas for a negative pool index.
    std::vector<int> PoolAreas(int iAreasPool, int units);
    int SameKindCount(int iArea, bool isHole, int iTablePool) const;
    int OtherKindCount(int iArea, bool isHole, int iTablePool) const;

    bool fullAreas = true;
};

}  // namespace inlay
