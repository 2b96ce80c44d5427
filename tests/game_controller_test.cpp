// The controller: camera sizing, the start-up frames (and a host holding them
// at their end), the back key, buttons remembered for the next frame, and
// what follows a finished level.
#include <gtest/gtest.h>

#include "OverlayTestKit.h"
#include "StateKit.h"
#include "TestScene.h"
#include "content/GameScene.h"
#include "game/GameBeh.h"
#include "platform/Preferences.h"
#include "platform/Trace.h"
#include "play/CameraFit.h"
#include "play/TableBeh.h"
#include "sprites/PartSpritesManager.h"

namespace inlay {
namespace {

using testing::GameKit;
using testing::SceneTest;
using testing::TableKit;

// Checks the camera sizes against tables of numbers, then steps a built scene frame by frame and
// reads the controller's state after each step. The fixture's Build creates the scene and keeps
// pointers to the controller and the table, and ReachMenu runs start-up to its end for tests that
// begin at the menu. Many tests write the controller's state, the table's result or the GameConfig
// values directly, so that a single host frame shows one transition. What a test sets before a
// frame is therefore its input, and the order of setting, running and checking matters.
TEST(CameraTable, SizeForEveryAspectBoundary) {
    struct Case {
        float aspect;
        float size;
    };
    // Each row's upper bound (with the 0.001 tolerance) and just above it.
    const Case cases[] = {
        {0.40f, 6.2f},   {0.461f, 6.2f},  {0.4615f, 6.0f}, {0.463f, 6.0f},  {0.4635f, 5.6f}, {0.5625f, 5.6f},
        {0.5635f, 5.6f}, {0.5640f, 5.2f}, {0.626f, 5.2f},  {0.6265f, 6.0f}, {0.671f, 6.0f},  {0.6715f, 6.7f},
        {0.751f, 6.7f},  {0.7515f, 7.2f}, {0.801f, 7.2f},  {0.8015f, 5.0f}, {1.0f, 5.0f},    {1.7778f, 5.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GameBeh::OrthographicSizeFor(c.aspect), c.size) << "aspect " << c.aspect;
    }
}

// Phones keep the table's size where the widest board and label fit and the
// boards clear the banner, and grow just enough where not. Where the widest
// board would take less than four fifths of the width, the view shrinks until
// a margin stops it: the labels along the top edge above the tutorial's hint,
// or the boards above the banner.
TEST(CameraFit, KeepsGrowsOrShrinksTheTableSizeToWhatTheScreenHolds) {
    struct Case {
        const char* shape;
        float aspect, tableSize, bannerShare, size;
    };
    const float halfWidth = CameraFit::widestBoardHalfWidth + CameraFit::margin;
    const float bottom = -CameraFit::lowestBoardBottom + CameraFit::margin;
    const float top = CameraFit::highestHintTop + CameraFit::topLabelsDepth + CameraFit::margin;
    const Case cases[] = {
        {"16:9 fits", 0.5625f, 5.6f, 86.0f / 960.0f, 5.6f},
        {"20:9: the board's width", 0.45f, 6.2f, 60.0f / 800.0f, halfWidth / 0.45f},
        {"19.5:9", 0.4615f, 6.0f, 62.0f / 844.0f, halfWidth / 0.4615f},
        {"a tall banner: the boards' bottom", 0.5625f, 5.2f, 0.2f, bottom / 0.6f},
        {"4:3 tablet: the top labels", 0.75f, 6.7f, 90.0f / 1024.0f, top},
        {"2:3: the top labels", 0.6667f, 6.0f, 90.0f / 1080.0f, top},
        {"a landscape window's strip: the banner", 0.8f, 7.2f, 72.0f / 540.0f, bottom / (1.0f - 0.2667f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const float size = CameraFit::FitSize(c.tableSize, c.aspect, c.bannerShare);
        EXPECT_NEAR(size, c.size, 1e-3f);
        EXPECT_GE(size * c.aspect + 1e-4f, halfWidth);
        EXPECT_GE(size * (1.0f - 2.0f * c.bannerShare) + 1e-4f, bottom);
    }
}

class ControllerTest : public SceneTest {
  protected:
    // Runs no frame, so a test can still change fields or queue input before start-up begins.
    void Build() {
        refs = content::BuildGameScene({});
        game = scene().Get<GameBeh>(refs.game);
        table = scene().Get<TableBeh>(refs.table);
    }
    // The ASSERT returns only from this helper; a calling test carries on after the failure is
    // recorded.
    void ReachMenu() {
        Build();
        host.RunFrames(11);
        ASSERT_EQ(game->GetState(), GameState::Menu);
    }

    content::GameSceneRefs refs;
    GameBeh* game = nullptr;
    TableBeh* table = nullptr;
};

TEST_F(ControllerTest, StartupTakesElevenFramesWithTheMeterInTenths) {
    std::vector<std::string> lines;
    Trace::Enable(true);
    Trace::SetWriter([&](const std::string& line) { lines.push_back(line); });
    Build();
    host.RunFrames(10);
    EXPECT_EQ(game->GetState(), GameState::Starting);
    host.RunFrame();
    EXPECT_EQ(game->GetState(), GameState::Menu);
    EXPECT_EQ(GameKit::SetupStep(*game), -1);
    Trace::Enable(false);
    Trace::SetWriter(nullptr);

    std::vector<std::string> progress;
    for (const std::string& l : lines) {
        auto at = l.find("event=startup_progress value=");
        if (at != std::string::npos) progress.push_back(l.substr(l.find("value=") + 6));
    }
    EXPECT_EQ(progress, (std::vector<std::string>{"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8",
                                                  "0.9", "1"}));
    EXPECT_NE(lines.back().find("event=game_state from=Starting to=Menu"), std::string::npos);
    EXPECT_EQ(lines.back().rfind("frame=11 ", 0), 0u);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// A host still bringing pictures in (the browser page) holds the meter at its
// end: the menu comes in the frame after it lets go, however long that takes.
TEST_F(ControllerTest, StartupWaitsAtItsEndWhileTheHostAsks) {
    GameConfig::startupWaits = true;
    Build();
    host.RunFrames(30);
    EXPECT_EQ(game->GetState(), GameState::Starting);
    EXPECT_EQ(GameKit::SetupStep(*game), 0);
    GameConfig::startupWaits = false;
    host.RunFrame();
    EXPECT_EQ(game->GetState(), GameState::Menu);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(ControllerTest, BackKeyLeavesSettingsInTheSameFrameButtonsInTheNext) {
    ReachMenu();
    game->SettingsButton();
    ASSERT_EQ(game->GetState(), GameState::Settings);
    engine().input.QueueBack();
    host.RunFrame();
    EXPECT_EQ(game->GetState(), GameState::Menu);

    game->HelpButton();
    game->PressButton(ButtonType::BackFromHelp);
    // A press is only remembered here, which is why the state is still Help until the next frame.
    // The second extra frame would show a press that had been kept twice.
    game->PressButton(ButtonType::BackFromHelp);  // two presses in one frame act once
    EXPECT_EQ(game->GetState(), GameState::Help);
    host.RunFrame();
    EXPECT_EQ(game->GetState(), GameState::Menu);
    host.RunFrame();
    EXPECT_EQ(game->GetState(), GameState::Menu);
}

TEST_F(ControllerTest, PlayWithOnlyLevelOneOpenStartsItDirectly) {
    ReachMenu();
    GameConfig::openLevel = 1;
    game->OnPressPlay();
    EXPECT_EQ(game->GetState(), GameState::Level);
    EXPECT_EQ(GameConfig::iLevel, 1);
    ASSERT_NE(GameConfig::level, nullptr);

    // With more levels open the level-select screen comes first.
    GameKit::SetState(*game, GameState::Menu);
    GameConfig::openLevel = 7;
    game->OnPressPlay();
    EXPECT_EQ(game->GetState(), GameState::LevelsMap);
    EXPECT_TRUE(scene().IsAlive(game->GetLevelsScreen()));
}

// The level flow after the table reports Completed with a result. It never
// opens a level: a won level opened the next one when it was won.
TEST_F(ControllerTest, LevelFlowForEveryResultAndLevelNumber) {
    ReachMenu();
    struct Case {
        LevelResult result;
        int iLevel;
        GameState nextState;
        int nextLevel;
    };
    const Case cases[] = {
        {LevelResult::Exited, 5, GameState::Menu, 5},
        {LevelResult::Failed, 5, GameState::Menu, 5},
        {LevelResult::FailedExit, 40, GameState::Menu, 40},
        {LevelResult::Completed, 0, GameState::Level, 0},
        {LevelResult::FailedRestart, 0, GameState::Level, 0},
        {LevelResult::Completed, 1, GameState::Level, 2},
        {LevelResult::Completed, 4, GameState::Level, 5},
        {LevelResult::Completed, 39, GameState::Level, 40},
        {LevelResult::Completed, 40, GameState::Level, 40},
        {LevelResult::Completed2, 12, GameState::Level, 13},
        {LevelResult::FailedRestart, 17, GameState::Level, 17},
    };
    for (const Case& c : cases) {
        GameKit::SetState(*game, GameState::Level);
        GameConfig::iLevel = c.iLevel;
        GameConfig::openLevel = 40;
        TableKit::EndWith(*table, c.result);
        host.RunFrame();
        const std::string label =
            "result " + std::to_string(static_cast<int>(c.result)) + " level " + std::to_string(c.iLevel);
        EXPECT_EQ(game->GetState(), c.nextState) << label;
        EXPECT_EQ(GameConfig::iLevel, c.nextLevel) << label;
        if (c.nextState == GameState::Level) {
            EXPECT_EQ(GameConfig::enableMeter, c.nextLevel == 0) << label;
            EXPECT_EQ(table->GetState(), TableState::Starting) << label;
        }
    }
    EXPECT_FALSE(engine().Prefs().HasKey("camp1openlevel"));
}

// The controller on its own, with only what each test hands it.
class BareControllerTest : public testing::OverlayTest {
  protected:
    BareControllerTest() { game = scene().Get(scene().CreateObject("Game"))->AddComponent<GameBeh>(); }

    GameBeh* game = nullptr;
};

TEST_F(BareControllerTest, ScreenSizeChangeResizesTheCameraInTheSameFrame) {
    host.RunFrame();
    EXPECT_FLOAT_EQ(engine().camera.orthographicSize, 5.6f);  // 540 x 960
    engine().screen.width = 360;
    engine().screen.height = 800;  // 0.45: as wide as the widest board
    host.RunFrame();
    EXPECT_NEAR(engine().camera.orthographicSize,
                (CameraFit::widestBoardHalfWidth + CameraFit::margin) / 0.45f, 1e-4f);
    EXPECT_EQ(GameKit::FittedScreenWidth(*game), 360);
}

// In a level the play table answers the back key (it pauses). On the menu the
// first press asks in a line of its own and a second within 2 s quits; once
// the 2 s are up the line goes, and the next press asks again.
TEST_F(BareControllerTest, BackKeyOnTheMenuAsksBeforeItQuits) {
    game->textBase = textBase;
    auto pressBack = [&] {
        engine().input.QueueBack();
        host.RunFrame();
    };
    auto framesFor = [&](double seconds) { return static_cast<int>(seconds / host.FrameTime()); };
    auto question = [&] { return GameKit::Quitting(*game).GetLine(); };
    pressBack();  // still starting: ignored
    EXPECT_FALSE(engine().QuitRequested());

    GameKit::SetState(*game, GameState::Level);
    pressBack();
    EXPECT_FALSE(engine().QuitRequested());
    EXPECT_EQ(game->GetState(), GameState::Level);
    EXPECT_FALSE(scene().IsAlive(question()));

    GameKit::SetState(*game, GameState::Menu);
    pressBack();
    EXPECT_FALSE(engine().QuitRequested());
    ASSERT_TRUE(scene().IsAlive(question()));
    EXPECT_EQ(testing::ReadText(scene(), question()).str, "Press Esc again to quit");
    host.RunFrames(framesFor(QuitQuestion::window + 0.1));
    EXPECT_FALSE(scene().IsAlive(question())) << "the line goes when the time is up";

    pressBack();
    EXPECT_FALSE(engine().QuitRequested()) << "asked again";
    EXPECT_TRUE(scene().IsAlive(question()));
    host.RunFrames(framesFor(QuitQuestion::window - 0.2));
    EXPECT_TRUE(scene().IsAlive(question()));
    pressBack();
    EXPECT_TRUE(engine().QuitRequested());
}

// Leaving the menu takes the question with it: the next menu asks afresh.
TEST_F(BareControllerTest, TheQuitQuestionGoesWithTheMenu) {
    game->textBase = textBase;
    GameKit::SetState(*game, GameState::Menu);
    engine().input.QueueBack();
    host.RunFrame();
    ASSERT_TRUE(scene().IsAlive(GameKit::Quitting(*game).GetLine()));
    game->SettingsButton();
    EXPECT_FALSE(scene().IsAlive(GameKit::Quitting(*game).GetLine()));
    engine().input.QueueBack();  // back to the menu
    host.RunFrame();
    ASSERT_EQ(game->GetState(), GameState::Menu);
    engine().input.QueueBack();
    host.RunFrame();
    EXPECT_FALSE(engine().QuitRequested());
    EXPECT_TRUE(scene().IsAlive(GameKit::Quitting(*game).GetLine()));
}

TEST_F(BareControllerTest, BestScoreLabelOnlyWhenThereIsABestScore) {
    game->textBase = textBase;
    game->SwitchToMenuState();
    EXPECT_TRUE(GameKit::ScreenObjects(*game).empty());
    game->ClearButtons();
    GameConfig::bestScore = 42;
    game->SwitchToMenuState();
    ASSERT_EQ(GameKit::ScreenObjects(*game).size(), 1u);
    EXPECT_EQ(testing::ReadText(scene(), GameKit::ScreenObjects(*game)[0]).str, "BEST SCORE: 42");
}

TEST_F(BareControllerTest, MismatchedGemArraysRegisterNothing) {
    const SpritePtr gem = Sprite::Create(texture, {0, 0, 30, 30}, {0.5f, 0.5f}, 30, "gem");
    GameConfig::sprites = std::make_shared<PartSpritesManager>(GameConfig::materials);
    game->gemsBaseSprites = {gem, gem};
    game->gemsDecorSprites = {gem, gem};
    game->gemsHolesSprites = {gem};
    game->RegisterGems();
    EXPECT_EQ(log.ErrorCount("Numbers of gems bases, decors and holes are not even."), 1);
    EXPECT_EQ(GameConfig::sprites->Count(), 0);
}

}  // namespace
}  // namespace inlay
