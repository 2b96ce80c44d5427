// The rules that decide what tiles exist: the shape catalogue (areas) with
// their conflicts, the area pools that limit a level to some shapes, the
// templates that say how many areas a tile gets, and the running statistics
// of holes and parts on the board that keep figures and places in balance.
#pragma once

#include <memory>
#include <vector>

#include "tiles/NewTileRules.h"
#include "tiles/PoolStats.h"
#include "tiles/RulesArea.h"
#include "tiles/RulesAreaPool.h"
#include "tiles/RulesEnums.h"
#include "tiles/TileArea.h"
#include "tiles/TileBlueprint.h"
#include "tiles/TileTemplate.h"

namespace inlay {

class GameRules {
  public:
    virtual ~GameRules() = default;
    GameRules(const GameRules&) = delete;
    GameRules& operator=(const GameRules&) = delete;

    // Count a part or hole of area `iArea` in or out of statistics pool `iPool`.
    virtual void IncAreaStats(int iArea, int iPool, bool isHole) = 0;
    virtual void DecAreaStats(int iArea, int iPool, bool isHole) = 0;
    // Appends `nTiles` blueprints in complementary place/figure pairs.
    // `newTileRules` may be null.
    virtual void FillPuzzleList(std::vector<TileBlueprint>& tiles, int iAreasPool, int nTiles, int iTablePool,
                                const NewTileRules* newTileRules, int defMinSplits, int defMaxSplits,
                                int units) = 0;
    // Appends the areas of one new tile; true for a place tile.
    virtual bool GetRandomTile(std::vector<TileArea>& tile, int iAreasPool, int forceHolePart, int iTablePool,
                               const NewTileRules* newTileRules, int units) = 0;

    int Count() const { return static_cast<int>(areas.size()); }
    GameRulesType GetRulesType() const { return rulesType; }
    int GetCountTilesOrParts() const { return countTilesOrParts; }

    // Appends an area and returns its index.
    int AddArea(std::unique_ptr<RulesArea> area);
    RulesArea* GetArea(int iArea);
    const RulesArea* GetArea(int iArea) const;

    // Builds a pool from `indexes` (duplicates dropped); an empty list, or an
    // index outside the areas, adds nothing.
    void AddAreaPool(const std::vector<int>& indexes);
    void AddAreaPoolWithWindow(const std::vector<int>& indexes, int wndSize, float wndStartChange,
                               float wndEndChange);
    void ClearAreaPools() { pools.clear(); }
    int CountPools() const { return static_cast<int>(pools.size()); }
    RulesAreaPool* GetAreaPool(int iAreasPool);

    void AddHoleTemplate(std::shared_ptr<TileTemplate> tileTemplate);
    void AddPartTemplate(std::shared_ptr<TileTemplate> tileTemplate);

    // Forgets every statistics pool of every area and of the tile counts.
    void Reset();
    // Registers statistics pool `index` in every area and in the tile counts.
    void AddPool(int index);

    // Tile counts (holes = place tiles, parts = figure tiles) per statistics pool.
    PoolStats& GetStats() { return stats; }
    const PoolStats& GetStats() const { return stats; }

    // Whether the two areas may not share a tile; true for an index out of range.
    bool HasConflictWithArea(int iArea1, int iArea2) const;

    // The figure/place decision: true for a place tile.
    bool GetRandomIsHole(int forceHolePart, int iTablePool, const NewTileRules* newTileRules) const;

  protected:
    GameRules(GameRulesType _rulesType, int _countTilesOrParts);

    PoolStats stats;
    int countTilesOrParts = 2;
    GameRulesType rulesType = GameRulesType::Geometry;
    std::vector<std::unique_ptr<RulesArea>> areas;
    std::vector<std::unique_ptr<RulesAreaPool>> pools;
    std::vector<std::shared_ptr<TileTemplate>> holeTemplates;
    std::vector<std::shared_ptr<TileTemplate>> partTemplates;
};

}  // namespace inlay
