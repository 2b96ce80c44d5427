/*
 * Draws the areas of new tiles at random or steered by the statistics of what is on the board.
 * GetRandomTile settles place or figure first, since the template list and the counts both depend
 * on it, then takes the number of areas from a template and lets AddRandomTileAreas pick them.
 * FillPuzzleList repeats this for places only and derives a figure from each. A negative pool
 * index means all areas. Drawing never changes the statistics; that is left to IncAreaStats and
 * DecAreaStats.
 */
#include "tiles/GameRulesGeometry.h"

#include <algorithm>
#include <optional>

#include "platform/Log.h"
#include "platform/Random.h"

namespace inlay {
namespace {

constexpr const char* kPoolOutOfRange = "Index of areas pool is out of range.";

}  // namespace

GameRulesGeometry::GameRulesGeometry(bool _fullAreas, int _countTilesOrParts)
    : GameRules(GameRulesType::Geometry, _countTilesOrParts), fullAreas(_fullAreas) {}

void GameRulesGeometry::IncAreaStats(int iArea, int iPool, bool isHole) {
    RulesArea* area = GetArea(iArea);
    if (area == nullptr) {
        Log::Error("Index of area is out of range.");
        return;
    }
    area->GetStats().IncPoolStats(iPool, isHole);
}

void GameRulesGeometry::DecAreaStats(int iArea, int iPool, bool isHole) {
    RulesArea* area = GetArea(iArea);
    if (area == nullptr) {
        Log::Error("Index of area is out of range.");
        return;
    }
    area->GetStats().DecPoolStats(iPool, isHole);
}

// The index must be valid, because the area is used without a null check. Callers take it from the
// area or pool lists.
int GameRulesGeometry::SameKindCount(int iArea, bool isHole, int iTablePool) const {
    const PoolStats& s = GetArea(iArea)->GetStats();
    return isHole ? s.GetHoles(iTablePool) : s.GetParts(iTablePool);
}

// For a new place this counts the figures of the area, for a new figure its places.
int GameRulesGeometry::OtherKindCount(int iArea, bool isHole, int iTablePool) const {
    return SameKindCount(iArea, !isHole, iTablePool);
}

// List order matters to the caller, which keeps the first area when counts tie. A pool index past
// the end gives an empty list.
std::vector<int> GameRulesGeometry::PoolAreas(int iAreasPool, int units) {
    std::vector<int> list;
    if (iAreasPool < 0) {
        for (int i = 0; i < Count(); ++i) list.push_back(i);
        return list;
    }
    RulesAreaPool* pool = GetAreaPool(iAreasPool);
    if (pool == nullptr) return list;
    int n = pool->Count(units);
    for (int j = 0; j < n; ++j) list.push_back(pool->GetAreaIndex(j, units));
    return list;
}

bool GameRulesGeometry::GetRandomTile(std::vector<TileArea>& tile, int iAreasPool, int forceHolePart,
                                      int iTablePool, const NewTileRules* newTileRules, int units) {
    if (iAreasPool >= 0 && iAreasPool >= CountPools()) {
        Log::Error(kPoolOutOfRange);
        // Falls back to all areas so that a tile still comes out; AddRandomTileAreas, given the
        // same bad index, would add nothing.
        iAreasPool = -1;
    }
    bool isHole = GetRandomIsHole(forceHolePart, iTablePool, newTileRules);
    // Either list being empty is enough to drop to a single area, even when the list for the
    // chosen kind has entries.
    if (holeTemplates.empty() || partTemplates.empty()) {
        Log::Error("Empty template list.");
        AddRandomTileAreas(tile, isHole, iTablePool, iAreasPool, newTileRules, 1, units);
        return isHole;
    }
    const auto& templates = isHole ? holeTemplates : partTemplates;
    bool steered = newTileRules != nullptr && (newTileRules->poolBeh == PoolBehavior::AddCommon ||
                                               newTileRules->poolBeh == PoolBehavior::AddRare);
    // AddCommon and AddRare steer towards one particular area, and they use the first template
    // instead of a random one.
    size_t iTemplate =
        steered ? 0 : static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())));
    AddRandomTileAreas(tile, isHole, iTablePool, iAreasPool, newTileRules,
                       templates[iTemplate]->GetRandomAreas(), units);
    return isHole;
}

void GameRulesGeometry::AddRandomTileAreas(std::vector<TileArea>& tile, bool isHole, int iTablePool,
                                           int iAreasPool, const NewTileRules* newTileRules, int nRandomAreas,
                                           int units) {
    if (iAreasPool >= 0 && iAreasPool >= CountPools()) {
        Log::Error(kPoolOutOfRange);
        return;
    }
    // Random, like missing rules, leaves all picks to the free list.
    bool steering = newTileRules != nullptr && newTileRules->poolBeh != PoolBehavior::Random;

    // Steering data: the first area of the pool seeds the highest and lowest
    // counts, then the pool's areas are walked in order.
    std::vector<int> candidates;
    int firstArea = iAreasPool < 0 ? 0 : GetAreaPool(iAreasPool)->GetAreaIndex(0, units);
    int mostCommon = -1;
    int rarest = -1;
    int highest = 0;
    int lowest = 0;
    // With no areas, or none in the pool, both indexes stay -1 and the steering walk is skipped.
    if (GetArea(firstArea) != nullptr) {
        mostCommon = rarest = firstArea;
        highest = lowest = SameKindCount(firstArea, isHole, iTablePool);
    }
    if (steering && mostCommon >= 0) {
        for (int a : PoolAreas(iAreasPool, units)) {
            switch (newTileRules->poolBeh) {
                case PoolBehavior::BalancePool:
                    // BalancePool favours areas that already have the opposite kind on the board,
                    // so a new place goes where a figure is waiting for it.
                    if (OtherKindCount(a, isHole, iTablePool) >= 1) candidates.push_back(a);
                    break;
                case PoolBehavior::UnbalancePool:
                    // UnbalancePool favours areas that already have the same kind, adding to the
                    // surplus.
                    if (SameKindCount(a, isHole, iTablePool) >= 1) candidates.push_back(a);
                    break;
                case PoolBehavior::AddCommon: {
                    int n = SameKindCount(a, isHole, iTablePool);
                    // Strict comparisons keep the earliest area on a tie. For areas 0 to 3 with
                    // counts 2, 5, 5, 1, the most common is area 1 and the rarest area 3.
                    if (n > highest) {
                        highest = n;
                        mostCommon = a;
                    }
                    break;
                }
                case PoolBehavior::AddRare: {
                    int n = SameKindCount(a, isHole, iTablePool);
                    if (n < lowest) {
                        lowest = n;
                        rarest = a;
                    }
                    break;
                }
                default:
                    break;
            }
        }
    }

    // The areas this tile may still take; it shrinks after each pick.
    std::vector<int> freeList;
    if (iAreasPool < 0) {
        for (int i = 0; i < Count(); ++i) freeList.push_back(i);
    } else {
        GetAreaPool(iAreasPool)->CopyList(freeList, units);
    }

    for (int pick = 0; pick < nRandomAreas; ++pick) {
        // Rolled anew for each pick, so one tile can mix steered and random areas. A chance of
        // exactly 1 skips the roll, which makes steering certain and uses up no random number.
        bool applies = steering && (newTileRules->poolBehChance == 1.0f ||
                                    Random::Range(0.0f, 1.0f) < newTileRules->poolBehChance);
        std::optional<int> chosen;
        if (applies) {
            switch (newTileRules->poolBeh) {
                case PoolBehavior::BalancePool:
                case PoolBehavior::UnbalancePool:
                    // With no candidates nothing is chosen here, and the pick falls through to the
                    // free list.
                    if (!candidates.empty()) {
                        chosen = candidates[static_cast<size_t>(
                            Random::Range(0, static_cast<int>(candidates.size())))];
                    }
                    break;
                case PoolBehavior::AddCommon:
                    if (mostCommon >= 0) chosen = mostCommon;
                    break;
                case PoolBehavior::AddRare:
                    if (rarest >= 0) chosen = rarest;
                    break;
                default:
                    break;
            }
            // A steered shape already taken (or kept off) by this tile falls back to a free one.
            if (chosen && pick > 0 &&
                std::find(freeList.begin(), freeList.end(), *chosen) == freeList.end()) {
                chosen.reset();
            }
        }
        if (!chosen) {
            // Conflicts can use up the areas before the requested number is reached. The tile then
            // keeps what it has, which may be nothing if the pool was empty.
            if (freeList.empty()) return;
            chosen = freeList[static_cast<size_t>(Random::Range(0, static_cast<int>(freeList.size())))];
        }
        const RulesArea* area = GetArea(*chosen);
        if (area == nullptr) return;
        tile.emplace_back(area->GetPartType(), *chosen, area->GetSpriteIndex(), area->GetCoords());

        // A tile never carries one shape twice, nor two conflicting shapes.
        int taken = *chosen;
        // If the free list is 0, 1, 2, 3 and area 1 is taken, which conflicts with 3, then 0 and 2
        // remain.
        std::erase_if(freeList, [&](int a) {
            return a == taken || (GetArea(a) != nullptr && area->HasConflictWithArea(*GetArea(a)));
        });
        // Candidates are cut to the same free areas, or a steered pick could bring back a shape
        // just ruled out.
        std::erase_if(candidates, [&](int a) {
            return std::find(freeList.begin(), freeList.end(), a) == freeList.end();
        });
    }
}

void GameRulesGeometry::FillPuzzleList(std::vector<TileBlueprint>& tiles, int iAreasPool, int nTiles,
                                       int iTablePool, const NewTileRules* newTileRules, int defMinSplits,
                                       int defMaxSplits, int units) {
    // With one area per tile every place has exactly one figure, so the split
    // limits have nothing to limit.
    (void)defMinSplits;
    (void)defMaxSplits;
    // Tiles are made two at a time, so an odd number is refused before anything is appended. A
    // count of 6 runs the loop three times.
    if (nTiles % 2 != 0) {
        Log::Error("Number of random tiles is not even.");
        return;
    }
    int remaining = nTiles;
    while (remaining > 0) {
        if (remaining == 1) {
            Log::Error("Not enough space in list for random tiles.");
            return;
        }
        TileBlueprint place;
        // The -1 forces a place whatever the rules or the balance say. As no statistics change
        // inside the loop, AddRare and AddCommon aim at the same area for each pair.
        if (!GetRandomTile(place.areas, iAreasPool, -1, iTablePool, newTileRules, units)) {
            Log::Error("Wrong hole/part decision.");
        }
        place.isHole = true;
        if (place.areas.empty()) {
            Log::Error("Number of areas in a random tile is equal to zero.");
            // Pairs appended in earlier rounds stay in the list, so the caller may receive fewer
            // than nTiles.
            return;
        }
        // The place goes in as a copy, so it can still serve as the source of its figure, which
        // follows directly behind it.
        tiles.push_back(place);
        tiles.emplace_back(place, true);
        remaining -= 2;
    }
}

}  // namespace inlay
