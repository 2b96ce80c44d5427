// Shared fixture of the play table, scoring, whole-level and built-in player
// tests: the game's own scene brought to the menu, helpers to start a level
// (a catalogue level through the controller, or a small level made for the
// test), to run game time, and to read the trace.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StateKit.h"
#include "TestScene.h"
#include "app/Autoplay.h"
#include "board/BoardAreaBeh.h"
#include "board/BoardAreaScheme.h"
#include "content/Assets.h"
#include "content/GameScene.h"
#include "game/GameBeh.h"
#include "game/MenuPanelBeh.h"
#include "levels/GameLevel.h"
#include "platform/Trace.h"
#include "play/TableBeh.h"
#include "sprites/Palette.h"
#include "tiles/GameRules.h"
#include "tiles/TileBeh.h"
#include "ui/BackImageBeh.h"

namespace inlay::testing {

class PlayTest : public SceneTest {
  protected:
    ~PlayTest() override {
        Trace::Enable(false);
        Trace::SetWriter(nullptr);
    }

    // The game's scene after its eleven start-up frames.
    void BuildToMenu() {
        refs = content::BuildGameScene({});
        game = scene().Get<GameBeh>(refs.game);
        table = scene().Get<TableBeh>(refs.table);
        // The backgrounds' pictures are the scene's business, not these tests'.
        if (auto* back = scene().Get<BackImageBeh>(refs.background); back && back->images.empty()) {
            back->images = content::LoadAssets("").backgrounds;
        }
        host.RunFrames(11);
        ASSERT_EQ(game->GetState(), GameState::Menu);
    }

    // The game's scene with the real art pack, so that every picture and text
    // has its true size, brought to the menu.
    void BuildWithPack() {
        refs = content::BuildGameScene({content::DefaultAssetDir()});
        game = scene().Get<GameBeh>(refs.game);
        table = scene().Get<TableBeh>(refs.table);
        host.RunFrames(11);
        ASSERT_EQ(game->GetState(), GameState::Menu);
    }

    void CaptureTrace() {
        Trace::Enable(true);
        Trace::SetWriter([this](const std::string& line) { trace.push_back(line); });
    }
    std::vector<std::string> TraceEvents(const std::string& event) const {
        std::vector<std::string> out;
        for (const std::string& line : trace) {
            if (line.find(" event=" + event) != std::string::npos) out.push_back(line);
        }
        return out;
    }
    // Game time of a trace line.
    static float TraceTime(const std::string& line) { return std::stof(line.substr(line.find(" t=") + 3)); }

    Autoplay* AddAutoplay(float interval, bool endless = false) {
        Autoplay* player = Autoplay::AddTo(refs, interval);
        player->endless = endless;
        return player;
    }

    // A catalogue level through the controller's own path.
    void PlayCatalogueLevel(int level) {
        GameConfig::iLevel = level;
        game->PlayLevel();
    }

    // A level made for the test, started on the table as the controller does.
    void PlayOwnLevel(const std::vector<std::shared_ptr<BoardAreaScheme>>& areas, int iLevel = 5) {
        auto level = GameLevel::MakeCatalogueLevel(GameKit::FirstRules(*game), -1, BackImageType::Teal,
                                                   LevelMusic::Work);
        for (const auto& area : areas) level->AddBoardArea(area);
        GameConfig::level = level;
        GameConfig::iLevel = iLevel;
        if (auto* panel = scene().Get<MenuPanelBeh>(refs.menuPanel)) panel->Hide();
        GameKit::SetState(*game, GameState::Level);
        table->StartLevel();
    }
    std::shared_ptr<BoardAreaScheme> PuzzleArea(Vec2 start, int columns, int rows) {
        return std::make_shared<BoardAreaScheme>(GameKit::FirstPalette(*game), 0, 0, start, columns, rows,
                                                 true, 0, 4.0f, 0, 0);
    }
    std::shared_ptr<BoardAreaScheme> StaticArea(Vec2 start, int columns, int rows) {
        const CardinalDirMask shifts(false, false, true, false);
        return std::make_shared<BoardAreaScheme>(GameKit::FirstPalette(*game), 0, 0, start, columns, rows,
                                                 false, 0, BoardAreaFill::Normal, 4.0f, shifts);
    }

    BoardAreaBeh* Area(size_t i) {
        return i < table->GetBoardAreas().size() ? scene().Get<BoardAreaBeh>(table->GetBoardAreas()[i])
                                                 : nullptr;
    }

    // Runs frames until `done` holds or `seconds` of game time have passed.
    bool RunFor(
        float seconds, const std::function<bool()>& done = [] { return false; }) {
        const int frames = static_cast<int>(seconds / host.FrameTime()) + 1;
        return host.RunUntil(done, frames);
    }
    bool RunUntilTable(TableState state, float seconds) {
        return RunFor(seconds, [&] { return table->GetState() == state; });
    }

    // The tiles a tap can still take, over every area.
    int ActiveTiles() {
        int n = 0;
        for (size_t a = 0; Area(a); ++a) {
            for (ObjectRef ref : Area(a)->GetTiles()) {
                auto* tile = scene().Get<TileBeh>(ref);
                n += tile && tile->GetState() == TileState::Active;
            }
        }
        return n;
    }
    // The built-in player makes the level's matches; it leaves once the last
    // one is made, before the result screen it would answer.
    void PlayToResult(float seconds) {
        Autoplay* player = AddAutoplay(0.1f);
        ASSERT_TRUE(RunFor(seconds, [&] { return ActiveTiles() == 0; }));
        scene().Destroy(player->ref());
        ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 10.0f));
    }

    content::GameSceneRefs refs;
    GameBeh* game = nullptr;
    TableBeh* table = nullptr;
    std::vector<std::string> trace;
};

}  // namespace inlay::testing
