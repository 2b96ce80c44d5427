/*
 * Assembles one level: the two factories differ only in the time-level flag they pass, and the
 * areas and the hint are added afterwards. An area is tested against those already present before
 * it joins the list. Equality walks both lists by index, so the same areas added in another order
 * make unequal levels.
 */
#include "levels/GameLevel.h"

#include <utility>

#include "platform/Log.h"

namespace inlay {

GameLevel::GameLevel(std::shared_ptr<GameRules> _rules, int _rulesPool, BackImageType _backImage,
                     LevelMusic _lvlMusic, bool _timeLevel)
    : rules(std::move(_rules)),
      rulesPool(_rulesPool),
      backImage(_backImage),
      lvlMusic(_lvlMusic),
      timeLevel(_timeLevel) {}

std::shared_ptr<GameLevel> GameLevel::MakeCatalogueLevel(std::shared_ptr<GameRules> rules, int rulesPool,
                                                         BackImageType backImage, LevelMusic lvlMusic) {
    return std::make_shared<GameLevel>(std::move(rules), rulesPool, backImage, lvlMusic, true);
}

std::shared_ptr<GameLevel> GameLevel::MakeEndlessLevel(std::shared_ptr<GameRules> rules, int rulesPool,
                                                       BackImageType backImage, LevelMusic lvlMusic) {
    return std::make_shared<GameLevel>(std::move(rules), rulesPool, backImage, lvlMusic, false);
}

void GameLevel::AddBoardArea(std::shared_ptr<BoardAreaScheme> area) {
    // Dropping a null here lets the loop below and operator== dereference the stored entries
    // without a check.
    if (area == nullptr) return;
    for (const auto& added : brdAreas) {
        // The first overlap ends the call with the list unchanged, so the order of adding decides
        // which of two clashing areas stays.
        if (added->CheckAreasOverlap(area->GetStart(), area->GetEnd())) {
            Log::Error("New board area has overlaps with already added areas.");
            return;
        }
    }
    brdAreas.push_back(std::move(area));
}

void GameLevel::AddTextHint(TextID textId, Vec3 position) {
    textHint = textId;
    textHintPos = position;
}

bool GameLevel::operator==(const GameLevel& o) const {
    if (brdAreas.size() != o.brdAreas.size()) return false;
    for (size_t i = 0; i < brdAreas.size(); ++i) {
        if (!(*brdAreas[i] == *o.brdAreas[i])) return false;
    }
    return rules == o.rules && rulesPool == o.rulesPool && backImage == o.backImage &&
           lvlMusic == o.lvlMusic && textHint == o.textHint && textHintPos == o.textHintPos &&
           showHint == o.showHint && showBackButton == o.showBackButton && timeLevel == o.timeLevel;
}

}  // namespace inlay
