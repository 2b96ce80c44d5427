// What the play table, the controller and the board areas keep to
// themselves, read (and in a few cases set) by the tests: the objects they
// made, the phase of a closing level, and shortcuts into states that a real
// game reaches only after minutes of play.
#pragma once

#include <vector>

#include "board/BoardAreaBeh.h"
#include "game/GameBeh.h"
#include "play/TableBeh.h"

namespace inlay::testing {

struct TableKit {
    using FailingPhase = TableBeh::FailingPhase;

    static ObjectRef PauseButton(const TableBeh& t) { return t.btnPause; }
    static ObjectRef PauseScreen(const TableBeh& t) { return t.pauseScreen; }
    static ObjectRef ResultScreen(const TableBeh& t) { return t.resultScreen; }
    static ObjectRef FadeScreen(const TableBeh& t) { return t.fadeScreen; }
    // The level's labels: number, tutorial line, hint.
    static const std::vector<ObjectRef>& Labels(const TableBeh& t) { return t.objects; }
    // The endless mode's score and combo label, as a level sets them up.
    static void ShowScore(TableBeh& t) { t.CreateScoreDisplay(); }
    static ObjectRef ScoreDisplay(const TableBeh& t) { return t.scoreObj; }
    static ObjectRef ComboLabel(const TableBeh& t) { return t.lblCombo; }
    static int ComboCounter(const TableBeh& t) { return t.comboCounter; }
    static const std::vector<SpringWarning>& SpringWarnings(const TableBeh& t) { return t.springWarnings; }

    // A lost level's closing.
    static FailingPhase Phase(const TableBeh& t) { return t.failingPhase; }
    static float FailedShare(const TableBeh& t) { return t.failingProcent; }
    static ObjectRef CurtainUp(const TableBeh& t) { return t.curtainUp; }
    static ObjectRef CurtainDown(const TableBeh& t) { return t.curtainDown; }

    // The table as it stands when a level has just ended with `result`.
    static void EndWith(TableBeh& t, LevelResult result) {
        t.state = TableState::Completed;
        t.levelResult = result;
    }
    static void ForgetResult(TableBeh& t) { t.levelResult = LevelResult::Exited; }
};

struct BoardAreaKit {
    // As if the area had sunk its whole depth.
    static void SetFailed(BoardAreaBeh& area, bool failed = true) { area.motion.failed = failed; }
};

struct GameKit {
    static int SetupStep(const GameBeh& g) { return g.gameSetupStep; }
    static int FittedScreenWidth(const GameBeh& g) { return g.screenWidth; }
    // What the current menu-side screen made: the best score label, the settings' controls, the help pages.
    static const std::vector<ObjectRef>& ScreenObjects(const GameBeh& g) { return g.buttons; }
    static ObjectRef FadeScreen(const GameBeh& g) { return g.fadeScreen; }
    static const std::shared_ptr<GameRules>& FirstRules(const GameBeh& g) { return g.rules.at(0); }
    static const std::shared_ptr<Palette>& FirstPalette(const GameBeh& g) { return g.palettes.at(0); }
    // The settings screen's controls, while it shows, and the menu's question before quitting.
    static const SettingsScreen& Settings(const GameBeh& g) { return g.settings; }
    static bool LanguageListShown(const GameBeh& g) { return g.languageListShown; }
    static const QuitQuestion& Quitting(const GameBeh& g) { return g.quitQuestion; }
    // Puts the controller in a state without the screens that come with it.
    static void SetState(GameBeh& g, GameState state) { g.state = state; }
};

}  // namespace inlay::testing
