/*
 * Owns the areas, pools and templates of the rules and decides whether a new tile is a place or a
 * figure. Areas are addressed by their position in the list, so they must be added before any pool
 * that names them. Statistics live in two places, per area and per tile, and Reset and AddPool
 * keep both in step. The place or figure decision reads the area statistics, not the tile counts.
 */
#include "tiles/GameRules.h"

#include <string>

#include "platform/Log.h"
#include "platform/Random.h"

namespace inlay {

GameRules::GameRules(GameRulesType _rulesType, int _countTilesOrParts)
    : countTilesOrParts(_countTilesOrParts), rulesType(_rulesType) {}

int GameRules::AddArea(std::unique_ptr<RulesArea> area) {
    areas.push_back(std::move(area));
    return Count() - 1;
}

RulesArea* GameRules::GetArea(int iArea) {
    return iArea >= 0 && iArea < Count() ? areas[static_cast<size_t>(iArea)].get() : nullptr;
}

const RulesArea* GameRules::GetArea(int iArea) const {
    return iArea >= 0 && iArea < Count() ? areas[static_cast<size_t>(iArea)].get() : nullptr;
}

void GameRules::AddAreaPool(const std::vector<int>& indexes) {
    if (indexes.empty()) {
        Log::Error("Trying to add an empty areas pool.");
        return;
    }
    // Built aside and stored only at the end, so one bad index drops the whole pool: with 5 areas,
    // the list 0, 7 adds nothing.
    auto pool = std::make_unique<RulesAreaPool>();
    for (int index : indexes) {
        if (index < 0 || index >= Count()) {
            Log::Error("Index " + std::to_string(index) + " of area for a pool is out of range 0 - " +
                       std::to_string(Count()));
            return;
        }
        pool->Add(index);
    }
    if (pool->Length() > 0) pools.push_back(std::move(pool));
}

void GameRules::AddAreaPoolWithWindow(const std::vector<int>& indexes, int wndSize, float wndStartChange,
                                      float wndEndChange) {
    size_t before = pools.size();
    AddAreaPool(indexes);
    // AddAreaPool reports failure only by adding nothing. Without the size comparison the window
    // would go to an earlier pool, or to none at all.
    if (pools.size() > before) pools.back()->AddWindow(wndSize, wndStartChange, wndEndChange);
}

// The rules keep ownership, so the pointer is dead after ClearAreaPools.
RulesAreaPool* GameRules::GetAreaPool(int iAreasPool) {
    return iAreasPool >= 0 && iAreasPool < CountPools() ? pools[static_cast<size_t>(iAreasPool)].get()
                                                        : nullptr;
}

void GameRules::AddHoleTemplate(std::shared_ptr<TileTemplate> tileTemplate) {
    holeTemplates.push_back(std::move(tileTemplate));
}

void GameRules::AddPartTemplate(std::shared_ptr<TileTemplate> tileTemplate) {
    partTemplates.push_back(std::move(tileTemplate));
}

void GameRules::Reset() {
    for (auto& area : areas) area->GetStats().Reset();
    stats.Reset();
}

void GameRules::AddPool(int index) {
    for (auto& area : areas) area->GetStats().AddPool(index);
    stats.AddPool(index);
}

bool GameRules::HasConflictWithArea(int iArea1, int iArea2) const {
    for (int index : {iArea1, iArea2}) {
        if (index < 0 || index >= Count()) {
            Log::Error("Rule area index " + std::to_string(index) + " is out of range (0 - " +
                       std::to_string(Count() - 1) + ")");
            // A bad index counts as a conflict, so a caller that obeys the answer will not combine
            // it with anything.
            return true;
        }
    }
    // The second area is asked about the first, which matters if a conflict is recorded on one
    // side only.
    return areas[static_cast<size_t>(iArea2)]->HasConflictWithArea(*areas[static_cast<size_t>(iArea1)]);
}

bool GameRules::GetRandomIsHole(int forceHolePart, int iTablePool, const NewTileRules* newTileRules) const {
    // The sign decides: -1 forces a place and 1 a figure, ahead of the level's rule and the
    // balance.
    if (forceHolePart != 0) return forceHolePart < 0;
    if (newTileRules != nullptr && newTileRules->holesPartsRule != HolesPartsRule::Both) {
        return newTileRules->holesPartsRule == HolesPartsRule::OnlyHoles;
    }
    // Balance by area counts (countTilesOrParts 2, the only mode the game uses):
    // make whichever kind is rarer on the board.
    long long holes = 0;
    long long parts = 0;
    for (const auto& area : areas) {
        holes += area->GetStats().GetHoles(iTablePool);
        parts += area->GetStats().GetParts(iTablePool);
    }
    // A tie is settled by a coin toss. With 3 holes and 5 parts the answer is a place, with 5 and
    // 3 a figure.
    if (holes == parts) return Random::Range(0, 2) == 0;
    return holes < parts;
}

}  // namespace inlay
