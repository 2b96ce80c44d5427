// One playable level: its rules and shape pool, its board areas, background,
// music, hint settings and whether the pause button is offered. Built fresh
// every time the level starts; owns its schemes, shares the rules.
#pragma once

#include <memory>
#include <vector>

#include "board/BoardAreaScheme.h"
#include "board/BoardLevel.h"
#include "platform/Math.h"
#include "tiles/GameRules.h"
#include "ui/BackImageType.h"
#include "ui/LevelMusic.h"
#include "ui/TextID.h"

namespace inlay {

class GameLevel : public BoardLevel {
  public:
    GameLevel(std::shared_ptr<GameRules> rules, int rulesPool, BackImageType backImage, LevelMusic lvlMusic,
              bool timeLevel);

    // A numbered level: tiles come only from what the areas were filled with.
    static std::shared_ptr<GameLevel> MakeCatalogueLevel(std::shared_ptr<GameRules> rules, int rulesPool,
                                                         BackImageType backImage, LevelMusic lvlMusic);
    // The endless level: springs draw new tiles without end.
    static std::shared_ptr<GameLevel> MakeEndlessLevel(std::shared_ptr<GameRules> rules, int rulesPool,
                                                       BackImageType backImage, LevelMusic lvlMusic);

    // Left out, with an error, when a corner of it lies in an area already added
    // (or the other way round).
    void AddBoardArea(std::shared_ptr<BoardAreaScheme> area);
    void AddTextHint(TextID textId, Vec3 position);
    void SetShowHint(bool show) { showHint = show; }
    void SetShowBackButton(bool show) { showBackButton = show; }

    const std::shared_ptr<GameRules>& GetRules() const override { return rules; }
    int GetRulesPool() const override { return rulesPool; }
    const std::vector<std::shared_ptr<BoardAreaScheme>>& GetBoardAreas() const { return brdAreas; }
    TextID GetHint() const { return textHint; }
    Vec3 GetTextHintPos() const { return textHintPos; }
    bool GetShowHint() const override { return showHint; }
    bool GetShowBackButton() const { return showBackButton; }
    BackImageType GetBackImageType() const { return backImage; }
    LevelMusic GetLevelMusic() const { return lvlMusic; }
    bool IsTimeLevel() const override { return timeLevel; }

    // Equal contents: every field, the rules by identity, the schemes by value.
    bool operator==(const GameLevel& o) const;

  private:
    std::shared_ptr<GameRules> rules;
    int rulesPool = -1;
    std::vector<std::shared_ptr<BoardAreaScheme>> brdAreas;
    BackImageType backImage = BackImageType::Teal;
    LevelMusic lvlMusic = LevelMusic::Work;
    TextID textHint = TextID::None;
    Vec3 textHintPos;
    bool showHint = false;
    bool showBackButton = true;
    bool timeLevel = true;
};

}  // namespace inlay
