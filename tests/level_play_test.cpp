// Whole levels through the controller, played by the built-in player or left
// alone: every catalogue level can be won by a player tapping four times a
// second, springs left alone overflow when the movement rules say, the
// endless mode pays speed bonuses and keeps its best score, and twenty levels
// in a row leave nothing behind.
#include <gtest/gtest.h>

#include <tuple>

#include "PlayTestScene.h"
#include "effects/LevelResultFastBeh.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "play/PauseScrBeh.h"

namespace inlay {
namespace {

using testing::TableKit;

using testing::PlayTest;

constexpr float kLevelBudget = 20.0f * 60.0f;  // game seconds

class LevelPlayTest : public PlayTest {
  protected:
    // Game seconds from the table's Playing to its next change into `to`.
    float PlayingUntil(const std::string& to) {
        const auto changes = TraceEvents("table_state");
        float playing = -1.0f;
        for (const std::string& line : changes) {
            if (line.find("to=Playing") != std::string::npos && playing < 0.0f) playing = TraceTime(line);
            if (playing >= 0.0f && line.find("to=" + to) != std::string::npos)
                return TraceTime(line) - playing;
        }
        return -1.0f;
    }
};

class EveryLevel : public LevelPlayTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(EveryLevel, IsWonByTheBuiltInPlayerWithinTwentyMinutes) {
    const auto [level, seed] = GetParam();
    Random::Seed(static_cast<uint64_t>(seed));
    CaptureTrace();
    BuildToMenu();
    PlayCatalogueLevel(level);
    AddAutoplay(0.25f);
    const float start = engine().time.time;
    // A won level reaches its result screen through Finishing.
    const bool won = RunFor(kLevelBudget, [&] {
        return table->GetState() == TableState::ResultScreen && IsWon(table->GetLevelResult());
    });
    ASSERT_TRUE(won) << "level " << level << " seed " << seed << " not won in " << kLevelBudget << " s";
    RecordProperty("game_seconds", std::to_string(static_cast<int>(engine().time.time - start)));
    // The last level's screen is answered with Menu, every other one moves on by itself.
    ASSERT_TRUE(RunFor(10.0f, [&] { return !TraceEvents("level_end").empty(); }));
    const std::string expected = "level=" + std::to_string(level) + " result=Completed";
    const std::string end = TraceEvents("level_end").front();
    EXPECT_NE(end.find(expected), std::string::npos) << end;
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(LevelsAndSeeds, EveryLevel,
                         ::testing::Combine(::testing::Range(1, 41), ::testing::Values(1, 2, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The next level is opened and stored the moment a level is won: its result
// screen is showing, and nothing the player does on it can lose the level.
TEST_F(LevelPlayTest, AWonLevelOpensAndStoresTheNextBeforeItsResultScreenShows) {
    struct Case {
        int level, open, expected;
    };
    const Case cases[] = {{1, 1, 2}, {4, 9, 9}, {39, 39, 40}, {40, 40, 40}};
    BuildToMenu();
    AddAutoplay(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        engine().SetPrefs(std::make_unique<MemoryPreferenceStore>());
        GameConfig::openLevel = c.open;
        PlayOwnLevel({PuzzleArea(Vec2(-1.0f, 1.0f), 2, 2)}, c.level);
        ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 60.0f));
        EXPECT_EQ(GameConfig::openLevel, c.expected);
        EXPECT_EQ(engine().Prefs().GetInt("camp1openlevel", 1), c.expected == c.open ? 1 : c.expected);
        table->StopPlaying();
    }
}

// An endless game stores its best score the moment the score passes it; the
// score screen still greets the new best, and a game left from the pause
// screen keeps it too.
TEST_F(LevelPlayTest, AnEndlessBestScoreIsStoredTheMomentItIsBeaten) {
    BuildToMenu();
    GameConfig::bestScore = 3;
    game->PlayInfiniteLevel();
    AddAutoplay(0.25f);
    ASSERT_TRUE(RunFor(60.0f, [&] { return table->GetScore() > 3; }));
    EXPECT_EQ(engine().Prefs().GetInt("bestscore", 0), table->GetScore());
    EXPECT_EQ(GameConfig::bestScore, 3) << "the game's own best is the one it started from";
    ASSERT_TRUE(RunFor(60.0f, [&] { return table->GetScore() > 10; }));
    EXPECT_EQ(engine().Prefs().GetInt("bestscore", 0), table->GetScore());
    engine().input.QueueBack();  // pauses
    host.RunFrame();
    ASSERT_EQ(table->GetState(), TableState::Pause);
    const int score = table->GetScore();
    scene().Get<PauseScrBeh>(TableKit::PauseScreen(*table))->PressButton(ButtonType::Menu);
    host.RunFrames(2);
    EXPECT_EQ(game->GetState(), GameState::Menu);
    EXPECT_EQ(GameConfig::bestScore, score);
    EXPECT_EQ(engine().Prefs().GetInt("bestscore", 0), score);
}

// Every level of the catalogue and the endless game, with the real art pack, is built, filled
// and opened without a single error.
TEST_F(LevelPlayTest, NoLevelLogsAnErrorAtItsStart) {
    BuildWithPack();
    ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
    for (int level = 0; level <= GameConfig::maxLevel; ++level) {
        SCOPED_TRACE(level == 0 ? "endless" : "level " + std::to_string(level));
        if (level > 0) {
            PlayCatalogueLevel(level);
        } else {
            game->PlayInfiniteLevel();
        }
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        RunFor(1.0f);
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        log.Clear();
        table->StopPlaying();
    }
}

// Left alone, a spring sinks one cell per 1 / speed seconds and overflows
// when it has sunk its whole depth.
TEST_F(LevelPlayTest, SpringsLeftAloneOverflowWhenTheMovementRulesSay) {
    BuildToMenu();
    for (int level : {3, 0}) {
        SCOPED_TRACE(level == 0 ? "endless" : "level 3");
        trace.clear();
        CaptureTrace();
        if (level > 0) {
            PlayCatalogueLevel(level);
        } else {
            game->PlayInfiniteLevel();
        }
        const BoardAreaScheme& spring = *GameConfig::level->GetBoardAreas().front();
        ASSERT_EQ(spring.GetAreaType(), BoardAreaType::Spring);
        ASSERT_EQ(spring.GetMovingDir()->GetDir(), CardinalDir::South);
        const float expected =
            static_cast<float>(spring.GetSize().y) / spring.GetMovingSpeed();  // 35 s and 80 s
        ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, expected + 10.0f));
        EXPECT_NEAR(PlayingUntil("Failing"), expected, 2.0f * host.FrameTime());
        // The area's own closing, then the table's curtains.
        EXPECT_NEAR(PlayingUntil("ResultScreen"), expected + 0.7f + 1.0f, 3.0f * host.FrameTime());
        EXPECT_EQ(table->GetLevelResult(), LevelResult::Failed);
        table->StopPlaying();
    }
}

TEST_F(LevelPlayTest, EndlessPlayedQuicklyPaysSpeedBonuses) {
    CaptureTrace();
    BuildToMenu();
    game->PlayInfiniteLevel();
    AddAutoplay(0.25f);
    RunFor(60.0f);
    EXPECT_EQ(table->GetState(), TableState::Playing);
    EXPECT_GT(table->GetScore(), 20);
    EXPECT_GT(table->GetBonus(), 0);
    EXPECT_EQ(table->GetScore(), static_cast<int>(TraceEvents("tile_completed").size()) + table->GetBonus());
    int paid = 0;
    for (const std::string& line : TraceEvents("tile_completed"))
        paid += line.find("bonus=1") != std::string::npos;
    EXPECT_EQ(paid, table->GetBonus());
}

// Tapping every 3 s cannot keep up once the spring speeds up: it overflows,
// the score screen shows the score, and a new best score is stored.
TEST_F(LevelPlayTest, EndlessPlayedSlowlyOverflowsAndStoresTheBestScore) {
    BuildToMenu();
    GameConfig::bestScore = 3;
    game->PlayInfiniteLevel();
    AddAutoplay(3.0f);
    ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, kLevelBudget));
    EXPECT_EQ(table->GetLevelResult(), LevelResult::Failed);
    EXPECT_GT(table->GetScore(), 3);
    auto* screen = scene().Get<LevelResultFastBeh>(TableKit::ResultScreen(*table));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->win);
    EXPECT_TRUE(screen->useSalute);  // a new best score
    EXPECT_EQ(GameConfig::bestScore, table->GetScore());
    EXPECT_EQ(engine().Prefs().GetInt("bestscore", 0), table->GetScore());
    // The player answers with Play: a new endless game.
    ASSERT_TRUE(RunUntilTable(TableState::Starting, 10.0f));
    EXPECT_EQ(GameConfig::iLevel, 0);
    host.RunFrame();  // the new game's score display starts from 0
    EXPECT_EQ(table->GetScore(), 0);
    EXPECT_EQ(table->GetBonus(), 0);
}

TEST_F(LevelPlayTest, TwentyLevelsInARowLeaveTheSceneAsTheMenuHadIt) {
    CaptureTrace();
    // Stars won before, so that the menu counts them in two digits before and after.
    for (auto [level, stars] : {std::pair{37, 3}, std::pair{38, 3}, std::pair{39, 3}, std::pair{40, 1}})
        engine().Prefs().SetInt("stars_" + std::to_string(level), stars);
    BuildToMenu();
    RunFor(2.0f);  // the start-up fade clears
    const size_t menuObjects = scene().LiveObjectCount();
    Autoplay* player = AddAutoplay(0.25f);  // it presses Play in the menu
    ASSERT_TRUE(RunFor(20.0f * kLevelBudget, [&] { return GameConfig::iLevel == 21; }));
    ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
    scene().Destroy(player->ref());
    engine().input.QueueBack();  // pauses
    host.RunFrame();
    ASSERT_EQ(table->GetState(), TableState::Pause);
    scene().Get<PauseScrBeh>(TableKit::PauseScreen(*table))->PressButton(ButtonType::Menu);
    host.RunFrames(2);
    EXPECT_EQ(game->GetState(), GameState::Menu);
    ASSERT_EQ(TraceEvents("level_end").size(), 21u);
    for (int level = 1; level <= 20; ++level) {
        EXPECT_NE(
            TraceEvents("level_end")[level - 1].find("level=" + std::to_string(level) + " result=Completed"),
            std::string::npos);
    }
    EXPECT_NE(TraceEvents("level_end")[20].find("level=21 result=Exited"), std::string::npos);
    RunFor(1.0f);
    // Only the selection glow, shared by the tiles of every level, stays for the run.
    EXPECT_EQ(scene().LiveObjectCount(), menuObjects + 1);
}

// A lost level of two springs beside a column of places, played slowly: the matches made count,
// and the screen shows the same whole percent the trace reports.
TEST_F(LevelPlayTest, ALostTwoSpringLevelShowsThePartItClearedAndTheTraceAgrees) {
    CaptureTrace();
    BuildToMenu();
    AddAutoplay(5.0f);
    PlayCatalogueLevel(22);
    ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 120.0f));
    ASSERT_FALSE(TraceEvents("tile_completed").empty());
    const int percent = LevelResultFastBeh::FailedPercent(TableKit::FailedShare(*table));
    EXPECT_GT(percent, 0);
    std::string shown;
    for (ObjectRef ref : scene().Get<LevelResultFastBeh>(TableKit::ResultScreen(*table))->objects) {
        if (auto* text = scene().Get<Text2DBeh>(ref)) shown += text->GetShownText() + "|";
    }
    EXPECT_NE(shown.find("CLEARED " + std::to_string(percent) + "%"), std::string::npos) << shown;
    ASSERT_TRUE(RunFor(10.0f, [&] { return !TraceEvents("level_end").empty(); }));
    EXPECT_NE(TraceEvents("level_end")[0].find(
                  "level=22 result=Failed score=0 bonus=0 cleared=" + std::to_string(percent) + " "),
              std::string::npos)
        << TraceEvents("level_end")[0];
}

}  // namespace
}  // namespace inlay
