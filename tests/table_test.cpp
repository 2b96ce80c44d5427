// The play table: set-up and start, the back key in every state, pause and
// resume, winning and losing, the failing curtains and the result screens'
// answers through the controller's level flow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "PlayTestScene.h"
#include "board/BorderBeh.h"
#include "effects/LevelResultFastBeh.h"
#include "platform/Audio.h"
#include "platform/PhoneManners.h"
#include "platform/Preferences.h"
#include "play/PauseScrBeh.h"
#include "play/ScoreBeh.h"
#include "play/SpringWarning.h"
#include "tiles/PartBeh.h"
#include "tiles/TileBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/SoundMngrBeh.h"
#include "ui/Text2DBeh.h"

namespace inlay {
namespace {

using testing::BoardAreaKit;

using testing::GameKit;
using testing::PlayTest;
using testing::TableKit;
using FailingPhase = TableKit::FailingPhase;

// Plays levels on the real table, from the menu on, by running frames, tapping at the positions of
// objects and reading the table's inner state through TableKit. A level is started from the
// catalogue or from areas made here, and BoardAreaKit::SetFailed forces a loss when a test needs
// one. Tests of the table alone cut the controller off first; tests of the level flow leave it
// running and also read its trace. Tests that loop over cases share one table, so they stop it and
// clear what the last case left before the next begins. The areas exist from the first frame after
// the start, so a frame must run before Area() is used.
class TableTest : public PlayTest {
  protected:
    void SetUp() override { BuildToMenu(); }

    // Keeps the controller from acting on a finished table, so that the
    // table's own states stay visible.
    void IsolateTable() { GameKit::SetState(*game, GameState::LevelsMap); }
    // The controller's state is overridden last, so that nothing done to start the level sets it
    // back.
    void PlayIsolated(const std::vector<std::shared_ptr<BoardAreaScheme>>& areas, int iLevel = 5) {
        PlayOwnLevel(areas, iLevel);
        IsolateTable();
    }
    // A small board that cannot be won before the test says so.
    void PlaySmallPuzzle() { PlayIsolated({PuzzleArea({-1.0f, -1.0f}, 2, 2)}); }
    // A board that is complete the moment it opens.
    void PlayAlreadyWon(int iLevel = 5) { PlayIsolated({StaticArea({-1.0f, -1.0f}, 2, 1)}, iLevel); }

    bool ReachPlaying() { return RunUntilTable(TableState::Playing, 5.0f); }
    // The loss is forced once the table is Playing, when area 0 surely exists. Returns false if
    // either wait runs out, so callers assert on it.
    bool ReachLostResultScreen() {
        if (!ReachPlaying()) return false;
        BoardAreaKit::SetFailed(*Area(0));
        return RunUntilTable(TableState::ResultScreen, 5.0f);
    }

    // The key is only queued here; the frame after it is what hands it to the game.
    void PressBack() {
        engine().input.QueueBack();
        host.RunFrame();
    }
    // The reference must name a live object, because its position is read without a check. One
    // frame is run, so what the tap causes a frame later needs another RunFrame in the caller.
    void TapObject(ObjectRef ref) {
        Tap(scene().Get(ref)->Position());
        host.RunFrame();
    }
    // Screens keep texts and buttons in one list, so objects without a ButtonBeh are passed over.
    // Returns the first button of the type, or an empty reference if there is none.
    ObjectRef FindButton(const std::vector<ObjectRef>& objects, ButtonType type) {
        for (ObjectRef ref : objects) {
            if (auto* b = scene().Get<ButtonBeh>(ref); b && b->GetButtonType() == type) return ref;
        }
        return {};
    }

    // Completes one figure and one place of the same shape on an area by tapping them.
    bool CompleteOnePair(BoardAreaBeh* area) {
        // A copy of the list, since the taps below change the board while it is being walked.
        const std::vector<ObjectRef> tiles = area->GetTiles();
        for (ObjectRef a : tiles) {
            for (ObjectRef b : tiles) {
                auto* ta = scene().Get<TileBeh>(a);
                auto* tb = scene().Get<TileBeh>(b);
                // Looks for a figure (not a hole) and a hole of the same shape; the figure is
                // tapped first, then the hole it belongs in.
                if (!ta->IsHole() && tb->IsHole() && Shape(*ta) == Shape(*tb)) {
                    TapObject(a);
                    TapObject(b);
                    // Gives the match a second to play out. The search ends here, as the remaining
                    // references may be stale after it; true means that a pair was tapped, and
                    // callers check its effect themselves.
                    RunFor(1.0f);
                    return true;
                }
            }
        }
        return false;
    }
    // Judges a tile by the type of its first part alone; -1 stands for a tile without parts.
    int Shape(const TileBeh& tile) {
        return tile.GetParts().empty() ? -1 : scene().Get<PartBeh>(tile.GetParts().front())->type;
    }
};

class TableMannersTest : public TableTest {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<testing::RecordedManners>();
        // The plain pointer is taken before ownership moves to the engine. The recorder is
        // installed before the base SetUp builds the game, so that calls made on the way to the
        // menu are recorded too.
        phone = owned.get();
        engine().SetManners(std::move(owned));
        TableTest::SetUp();
    }
    // The last request counts. With no request recorded yet the screen is taken as free to sleep.
    bool Awake() const { return !phone->awake.empty() && phone->awake.back(); }

    // Not owned: the engine holds the object, and this pointer is good as long as the engine keeps
    // it.
    testing::RecordedManners* phone = nullptr;
};

TEST_F(TableMannersTest, TheScreenStaysAwakeWhileALevelIsPlayedAndSleepsAtPauseResultAndMenu) {
    EXPECT_TRUE(phone->awake.empty()) << "the menu lets the screen sleep";
    PlayCatalogueLevel(3);
    EXPECT_TRUE(Awake()) << "from the level's set-up on";
    ASSERT_TRUE(ReachPlaying());

    TapObject(TableKit::PauseButton(*table));
    ASSERT_EQ(table->GetState(), TableState::Pause);
    EXPECT_FALSE(Awake());
    auto* pause = scene().Get<PauseScrBeh>(TableKit::PauseScreen(*table));
    ASSERT_NE(pause, nullptr);
    TapObject(FindButton(pause->GetObjects(), ButtonType::Play));
    // The tap's own frame lets the pause screen take the answer; this further frame lets the table
    // act on it and resume.
    host.RunFrame();
    ASSERT_EQ(table->GetState(), TableState::Playing);
    EXPECT_TRUE(Awake());

    BoardAreaKit::SetFailed(*Area(0));
    ASSERT_TRUE(RunUntilTable(TableState::Failing, 5.0f));
    EXPECT_TRUE(Awake()) << "the curtains close on a lit screen";
    ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 5.0f));
    EXPECT_FALSE(Awake());
    auto* screen = scene().Get<LevelResultFastBeh>(TableKit::ResultScreen(*table));
    ASSERT_NE(screen, nullptr);
    TapObject(FindButton(screen->objects, ButtonType::Menu));
    ASSERT_TRUE(RunFor(1.0f, [&] { return game->GetState() == GameState::Menu; }));
    // One entry each for the set-up, the pause, the resume and the result screen. Going from the
    // result screen to the menu adds none, because the screen was already allowed to sleep.
    EXPECT_EQ(phone->awake, (std::vector<bool>{true, false, true, false})) << "said once per change";

    // Leaving from the pause screen ends in the menu asleep too.
    PlayCatalogueLevel(3);
    ASSERT_TRUE(ReachPlaying());
    TapObject(TableKit::PauseButton(*table));
    TapObject(
        FindButton(scene().Get<PauseScrBeh>(TableKit::PauseScreen(*table))->GetObjects(), ButtonType::Menu));
    ASSERT_TRUE(RunFor(1.0f, [&] { return game->GetState() == GameState::Menu; }));
    EXPECT_FALSE(Awake());
}

TEST_F(TableMannersTest, AMatchBuzzesShortlyALostLevelLongerAndTheSwitchOffSilencesBoth) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        // The level of the previous pass is stopped before its buzzes are cleared, so that nothing
        // it still causes is counted in this pass.
        table->StopPlaying();
        phone->buzzes.clear();
        GameConfig::enableVibration = on;
        PlayCatalogueLevel(5);
        ASSERT_TRUE(ReachPlaying());
        EXPECT_TRUE(phone->buzzes.empty()) << "setting up the board is no match";
        ASSERT_TRUE(CompleteOnePair(Area(0)));
        // One pair must not win the level, or the forced loss below would come too late.
        ASSERT_EQ(table->GetState(), TableState::Playing);
        // Copied before the loss, so that the buzz of the match can be told from the one that
        // follows.
        const std::vector<int> afterMatch = phone->buzzes;
        BoardAreaKit::SetFailed(*Area(0));
        ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 5.0f));
        if (on) {
            EXPECT_EQ(afterMatch, std::vector<int>{GameConfig::matchVibrationMs});
            EXPECT_EQ(phone->buzzes,
                      (std::vector<int>{GameConfig::matchVibrationMs, GameConfig::lossVibrationMs}));
            // Ties the two settings together: a match of 20 ms would need a loss of at least 200
            // ms to pass.
            EXPECT_GE(GameConfig::lossVibrationMs, 10 * GameConfig::matchVibrationMs);
        } else {
            EXPECT_TRUE(phone->buzzes.empty());
        }
    }
}

TEST_F(TableTest, SetUpShowsTheLabelsThenTheBoardAndPlaysOnceEveryAreaIsOpen) {
    struct Case {
        int level;  // 0: endless
        size_t labels;
        bool score;
    };
    // Levels 1 to 3 show the level number, the tutorial line and a hint;
    // later levels only the number; the endless mode none, but a score.
    for (const Case c : {Case{1, 3, false}, Case{3, 3, false}, Case{4, 1, false}, Case{0, 0, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        if (c.level > 0) {
            PlayCatalogueLevel(c.level);
        } else {
            game->PlayInfiniteLevel();
        }
        // State, fade screen and labels are checked before any frame has run: the call that starts
        // the level sets them up itself, while the areas wait for the first frame.
        EXPECT_EQ(table->GetState(), TableState::Starting);
        EXPECT_TRUE(scene().IsAlive(TableKit::FadeScreen(*table)));
        ASSERT_EQ(TableKit::Labels(*table).size(), c.labels);
        if (c.labels > 0) {
            auto* label = scene().Get<Text2DBeh>(TableKit::Labels(*table)[0]);
            // The number sits half a unit in from the corner on both axes: from a corner at (-3,
            // 5) it would start at (-2.5, 4.5).
            const Vec3 expected = GameConfig::LeftUpCorner() + Vec3(0.5f, -0.5f, 0.0f);
            EXPECT_FLOAT_EQ(label->startPos.x, expected.x);
            EXPECT_FLOAT_EQ(label->startPos.y, expected.y);
        }
        EXPECT_TRUE(table->GetBoardAreas().empty());

        host.RunFrame();  // the areas are built and started
        ASSERT_EQ(table->GetBoardAreas().size(), GameConfig::level->GetBoardAreas().size());
        EXPECT_EQ(Area(0)->GetState(), BoardAreaState::Starting);
        GameObject* pause = scene().Get(TableKit::PauseButton(*table));
        ASSERT_NE(pause, nullptr);
        EXPECT_FLOAT_EQ(pause->LocalScale().x, 0.45f);
        EXPECT_FLOAT_EQ(pause->Position().x, GameConfig::RighttUpCorner().x - 0.55f);
        EXPECT_EQ(scene().IsAlive(TableKit::ScoreDisplay(*table)), c.score);
        if (c.score) {
            // The endless mode creates the combo label together with the score but keeps it hidden
            // at the start.
            EXPECT_FALSE(scene().Get(TableKit::ComboLabel(*table))->ActiveSelf());
        }

        ASSERT_TRUE(ReachPlaying());
        EXPECT_FALSE(scene().IsAlive(TableKit::FadeScreen(*table)));
        for (size_t i = 0; i < table->GetBoardAreas().size(); ++i)
            EXPECT_EQ(Area(i)->GetState(), BoardAreaState::Playing);
        auto* sound = scene().Get<SoundMngrBeh>(refs.sound);
        EXPECT_EQ(sound->srcMusic->clip, sound->musPlayWork);

        // Stopping clears areas, labels and pause button within the call; no frame is run before
        // the checks. The next case relies on that.
        table->StopPlaying();
        EXPECT_EQ(table->GetState(), TableState::NotActive);
        EXPECT_TRUE(table->GetBoardAreas().empty());
        EXPECT_TRUE(TableKit::Labels(*table).empty());
        EXPECT_FALSE(scene().IsAlive(TableKit::PauseButton(*table)));
    }
}

// The back key pauses a level in play (a stray gesture must not abandon it), resumes it from the
// pause screen and dismisses a result screen; elsewhere it does nothing.
// The back key pauses a level and resumes it, and on every result screen goes
// to the menu: a won level's gives the menu's answer, never the next level or a replay.
TEST_F(TableTest, BackKeyPausesResumesAndDismissesTheResultScreen) {
    struct Case {
        const char* name;
        std::function<void()> reach;
        TableState before;
        TableState after;    // the frame after the back key
        // Compared only when the table reaches Completed. The rows that stay in another state
        // carry Exited as a filler that is not looked at.
        LevelResult result;  // once the table is Completed
    };
    const Case cases[] = {
        {"starting", [&] { PlaySmallPuzzle(); }, TableState::Starting, TableState::Starting,
         LevelResult::Exited},
        {"playing",
         [&] {
             PlaySmallPuzzle();
             ReachPlaying();
         },
         TableState::Playing, TableState::Pause, LevelResult::Exited},
        {"pause",
         [&] {
             PlaySmallPuzzle();
             ReachPlaying();
             // Pressed directly on the table, which enters Pause within the call, so the row needs
             // no frame before its state is checked.
             table->PressButton(ButtonType::Pause);
         },
         TableState::Pause, TableState::Playing, LevelResult::Exited},
        {"failing",
         [&] {
             PlaySmallPuzzle();
             ReachPlaying();
             BoardAreaKit::SetFailed(*Area(0));
             // The table notices the failed area in its next frame; without it the state would
             // still be Playing.
             host.RunFrame();
         },
         TableState::Failing, TableState::Failing, LevelResult::Exited},
        {"lost result",
         [&] {
             PlaySmallPuzzle();
             ReachLostResultScreen();
         },
         TableState::ResultScreen, TableState::ResultScreenDone, LevelResult::Failed},
        {"won result",
         [&] {
             // The board is complete as it opens, so there is nothing to tap; waiting for the
             // result screen is enough.
             PlayAlreadyWon();
             RunUntilTable(TableState::ResultScreen, 5.0f);
         },
         TableState::ResultScreen, TableState::ResultScreenDone, LevelResult::FailedExit},
        {"last level's result",
         [&] {
             PlayAlreadyWon(GameConfig::maxLevel);
             RunUntilTable(TableState::ResultScreen, 5.0f);
         },
         TableState::ResultScreen, TableState::ResultScreenDone, LevelResult::FailedExit},
        {"not active", [&] {}, TableState::NotActive, TableState::NotActive, LevelResult::Exited},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->StopPlaying();
        // StopPlaying alone is not relied on to drop the last case's result; a row must not pass
        // on a result left by the one before it.
        TableKit::ForgetResult(*table);
        c.reach();
        ASSERT_EQ(table->GetState(), c.before);
        if (c.before != TableState::Playing) {
            // Called in each state but Playing, and it must change nothing there, so the back key
            // that follows still finds the state the row asked for.
            table->OnPressExit();  // leaving is only for a running level
            EXPECT_EQ(table->GetState(), c.before);
        }

        PressBack();
        EXPECT_EQ(table->GetState(), c.after);
        // The answered screen takes one more frame to become Completed, which is when the result
        // and the removed areas can be checked.
        if (c.after == TableState::ResultScreenDone) host.RunFrame();
        if (table->GetState() == TableState::Completed) {
            EXPECT_EQ(table->GetLevelResult(), c.result);
            EXPECT_TRUE(table->GetBoardAreas().empty());
            EXPECT_FALSE(scene().IsAlive(TableKit::ResultScreen(*table)));
        }
    }
}

TEST_F(TableTest, PauseStopsTheBoardAndTheMusicUntilPlayIsPressedAndMenuLeavesTheLevel) {
    // Capturing starts before the level does, so that its level_end event is in the trace at the
    // end.
    CaptureTrace();
    PlayCatalogueLevel(3);  // a spring that sinks steadily
    ASSERT_TRUE(ReachPlaying());
    RunFor(1.0f);
    auto* music = scene().Get<SoundMngrBeh>(refs.sound)->srcMusic;

    TapObject(TableKit::PauseButton(*table));
    ASSERT_EQ(table->GetState(), TableState::Pause);
    auto* pause = scene().Get<PauseScrBeh>(TableKit::PauseScreen(*table));
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(music->IsPaused());
    // Depth is kept in two parts, whole cells and the shift on top of them, so both have to stand
    // still during the pause.
    const float shift = Area(0)->GetMoveShift();
    const int cells = Area(0)->GetTilesShift();
    RunFor(3.0f);
    // Exact equality on purpose: three seconds of pause must not move the spring by even a
    // rounding step.
    EXPECT_EQ(Area(0)->GetMoveShift(), shift);
    EXPECT_EQ(Area(0)->GetTilesShift(), cells);

    TapObject(FindButton(pause->GetObjects(), ButtonType::Play));
    host.RunFrame();
    EXPECT_EQ(table->GetState(), TableState::Playing);
    EXPECT_FALSE(scene().IsAlive(TableKit::PauseScreen(*table)));
    EXPECT_FALSE(music->IsPaused());
    RunFor(0.5f);
    // The parts are added before comparing, because the shift alone may drop when a cell is
    // completed: 2 cells and 0.9 is less deep than 3 cells and 0.1.
    EXPECT_GT(Area(0)->GetMoveShift() + static_cast<float>(Area(0)->GetTilesShift()), shift + cells);

    // Menu on the pause screen leaves the level; the controller returns to the menu.
    TapObject(TableKit::PauseButton(*table));
    pause = scene().Get<PauseScrBeh>(TableKit::PauseScreen(*table));
    ASSERT_NE(pause, nullptr);
    TapObject(FindButton(pause->GetObjects(), ButtonType::Menu));
    host.RunFrame();
    ASSERT_FALSE(TraceEvents("level_end").empty());
    EXPECT_NE(TraceEvents("level_end").back().find("level=3 result=Exited"), std::string::npos);
    EXPECT_EQ(game->GetState(), GameState::Menu);
    EXPECT_TRUE(table->GetBoardAreas().empty());
    EXPECT_FALSE(scene().IsAlive(TableKit::PauseScreen(*table)));
}

TEST_F(TableTest, MissingPauseScreenLeavesTheLevel) {
    // With no prefab to build it from, the pause screen cannot appear and nobody could resume the
    // level.
    table->pauseScrBase = nullptr;
    PlaySmallPuzzle();
    ASSERT_TRUE(ReachPlaying());
    table->PressButton(ButtonType::Menu);  // only the pause button pauses
    EXPECT_EQ(table->GetState(), TableState::Playing);
    table->PressButton(ButtonType::Pause);
    // The press itself still enters Pause; the lack of a screen is found in the next frame, which
    // logs it once and ends the level as Exited.
    EXPECT_EQ(table->GetState(), TableState::Pause);
    host.RunFrame();
    EXPECT_EQ(log.InfoCount("Pause screen is not initialized."), 1);
    EXPECT_EQ(table->GetState(), TableState::Completed);
    EXPECT_EQ(table->GetLevelResult(), LevelResult::Exited);
}

// A board complete when it opens is won in that very frame, even if an area
// has failed in the same frame.
TEST_F(TableTest, WinningAndLosingInTheSameFrameCountsAsAWin) {
    for (bool alsoFailed : {false, true}) {
        SCOPED_TRACE(alsoFailed ? "also failed" : "only won");
        table->StopPlaying();
        // Cleared after StopPlaying, so that state changes caused by stopping the last pass are
        // not among those examined.
        trace.clear();
        CaptureTrace();
        PlayAlreadyWon();
        // The areas are built in this frame, so the failed flag can be set only after it and
        // before the frame in which the board opens.
        host.RunFrame();
        BoardAreaKit::SetFailed(*Area(0), alsoFailed);
        ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 5.0f));
        EXPECT_EQ(table->GetLevelResult(), LevelResult::Completed);
        const auto changes = TraceEvents("table_state");
        // Also guards the subtraction below: size() is unsigned, and size() - 3 on a shorter list
        // would wrap round.
        ASSERT_GE(changes.size(), 4u);
        // Each trace line begins with its frame number, up to the first space.
        const std::string frame = changes.back().substr(0, changes.back().find(' '));
        for (size_t i = changes.size() - 3; i < changes.size(); ++i) {
            // rfind at position 0 tests for a prefix. The added space keeps frame 12 from matching
            // a line of frame 120.
            EXPECT_EQ(changes[i].rfind(frame + " ", 0), 0u) << changes[i];
        }
        EXPECT_NE(changes[changes.size() - 3].find("from=Starting to=Playing"), std::string::npos);
        EXPECT_NE(changes[changes.size() - 2].find("from=Playing to=Finishing"), std::string::npos);
        auto* screen = scene().Get<LevelResultFastBeh>(TableKit::ResultScreen(*table));
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->win);
        EXPECT_EQ(Area(0)->GetState(), BoardAreaState::Finishing);
    }
}

// The loss screen's percentage averages the areas that measure progress; a spring not filled as a
// puzzle measures its completed tiles over all it held.
TEST_F(TableTest, FailingProgressAveragesTheAreasThatReportOne) {
    // Fill is Normal, not Puzzle, which makes this an area whose progress is its completed tiles
    // over all it held.
    auto spring = [&](Vec2 start) {
        return std::make_shared<BoardAreaScheme>(GameKit::FirstPalette(*game), 0, 0, start, 2, 2, true, 0,
                                                 BoardAreaFill::Normal, 4.0f, 0, CardinalDir::South, 0.0f,
                                                 false);
    };
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<BoardAreaScheme>> areas;
        int pairsOnFirst;
        float procent;
    };
    // One pair is half of a 2 by 2 puzzle. With a second area at 0, the share is (0.5 + 0) / 2 =
    // 0.25, whether that area is a spring or another puzzle.
    const Case cases[] = {
        {"one puzzle half done, a spring with nothing completed",
         {PuzzleArea({-2.0f, 1.0f}, 2, 2), spring({-2.0f, -3.0f})},
         1,
         0.25f},
        {"two puzzles", {PuzzleArea({-2.0f, 1.0f}, 2, 2), PuzzleArea({1.0f, 1.0f}, 2, 2)}, 1, 0.25f},
        {"a spring with nothing completed", {spring({-2.0f, -3.0f})}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->StopPlaying();
        PlayIsolated(c.areas);
        ASSERT_TRUE(ReachPlaying());
        for (int i = 0; i < c.pairsOnFirst; ++i) ASSERT_TRUE(CompleteOnePair(Area(0)));
        // The last area is the one that fails, so in the rows with two areas the pair is completed
        // on the area that did not fail; its progress must count all the same.
        BoardAreaKit::SetFailed(*Area(table->GetBoardAreas().size() - 1));
        host.RunFrame();
        ASSERT_EQ(table->GetState(), TableState::Failing);
        EXPECT_FLOAT_EQ(TableKit::FailedShare(*table), c.procent);
        // One failed area ends play for its neighbours too.
        for (size_t i = 0; i < table->GetBoardAreas().size(); ++i)
            EXPECT_EQ(Area(i)->GetState(), BoardAreaState::Failing);
        ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 5.0f));
        EXPECT_EQ(table->GetLevelResult(), LevelResult::Failed);
        EXPECT_FALSE(scene().Get<LevelResultFastBeh>(TableKit::ResultScreen(*table))->win);
    }
}

// The curtains close over 0.5 s and darken over 0.5 s once every area is done.
TEST_F(TableTest, FailingCurtainsCloseThenDarkenThenTheLossScreenShows) {
    PlaySmallPuzzle();
    ASSERT_TRUE(ReachPlaying());
    BoardAreaKit::SetFailed(*Area(0));
    host.RunFrame();
    ASSERT_TRUE(RunFor(2.0f, [&] { return Area(0)->GetState() == BoardAreaState::Done; }));
    // The areas have become Done in this very frame, and the table has not acted on it yet; the
    // curtains are created in the next one.
    EXPECT_EQ(TableKit::Phase(*table), FailingPhase::WaitingForAreas);
    EXPECT_FALSE(scene().IsAlive(TableKit::CurtainUp(*table)));

    // orthographicSize is half the height of the view, so H is half a screen and W, twice H times
    // the aspect, is its full width.
    const float H = engine().camera.orthographicSize;
    const float W = 2.0f * H * engine().camera.Aspect();
    struct Step {
        FailingPhase phase;
        float height;  // of each curtain, in units of H
        int alpha;
    };
    // Frames of 0.125 s: the first one finds every area done and already closes a quarter.
    const FailingPhase closing = FailingPhase::Closing, darkening = FailingPhase::Darkening;
    // Each frame is 0.125 / 0.5 = a quarter of a phase. The alphas fit 255 × (0.7 + 0.3 × r) with
    // the fraction dropped: 178 at r = 0, 216 at 0.5, 235 at 0.75 and 255 at 1. The first
    // darkening frame is thus already half way, and no step shows r = 0.25.
    const Step steps[] = {{closing, 0.25f, 178}, {closing, 0.5f, 178},   {closing, 0.75f, 178},
                          {closing, 1.0f, 178},  {darkening, 1.0f, 216}, {darkening, 1.0f, 235},
                          {darkening, 1.0f, 255}};
    // Set only now, so that the areas finish at the usual frame rate and the long frames begin
    // with the curtains.
    host.SetFrameTime(0.125f);
    for (const Step& s : steps) {
        host.RunFrame();
        ASSERT_EQ(table->GetState(), TableState::Failing);
        EXPECT_EQ(TableKit::Phase(*table), s.phase);
        GameObject* up = scene().Get(TableKit::CurtainUp(*table));
        GameObject* down = scene().Get(TableKit::CurtainDown(*table));
        ASSERT_TRUE(up && down);
        const float h = s.height * H;
        EXPECT_FLOAT_EQ(up->LocalScale().x, W);
        EXPECT_FLOAT_EQ(up->LocalScale().y, h);
        // The two curtains mirror each other about y = 0, CurtainUp on the negative side, and
        // their centres move inward as they grow. At h = H / 2 the distance is 1.28 × 0.75 H =
        // 0.96 H, at full height 0.64 H.
        EXPECT_FLOAT_EQ(up->Position().y, -1.28f * (H - h / 2.0f));
        EXPECT_FLOAT_EQ(down->Position().y, 1.28f * (H - h / 2.0f));
        EXPECT_EQ(Color32::FromColor(up->renderer->color).a, s.alpha);
        // Darkening works on alpha alone; the curtain's red stays the same through both phases.
        EXPECT_EQ(Color32::FromColor(down->renderer->color).r, 35);
    }
    // Full alpha is shown for a frame of its own; the result screen follows in the next.
    host.RunFrame();
    EXPECT_EQ(table->GetState(), TableState::ResultScreen);
    EXPECT_EQ(table->GetLevelResult(), LevelResult::Failed);
}

TEST_F(TableTest, OneLongFrameAfterEveryAreaIsDoneShowsTheLossScreenAtOnce) {
    PlaySmallPuzzle();
    ASSERT_TRUE(ReachPlaying());
    BoardAreaKit::SetFailed(*Area(0));
    host.RunFrame();
    ASSERT_TRUE(RunFor(2.0f, [&] { return Area(0)->GetState() == BoardAreaState::Done; }));
    // Longer than either phase of 0.5 s but shorter than the two together. Both must still be
    // passed in this one frame, and the curtain must end at its full height, not at a part of it.
    host.SetFrameTime(0.6f);
    host.RunFrame();
    EXPECT_EQ(table->GetState(), TableState::ResultScreen);
    EXPECT_EQ(table->GetLevelResult(), LevelResult::Failed);
    EXPECT_TRUE(scene().IsAlive(TableKit::ResultScreen(*table)));
    EXPECT_FLOAT_EQ(scene().Get(TableKit::CurtainUp(*table))->LocalScale().y,
                    engine().camera.orthographicSize);
}

TEST_F(TableTest, AVanishedResultScreenEndsTheLevelWithItsResult) {
    PlaySmallPuzzle();
    ASSERT_TRUE(ReachLostResultScreen());
    // The table holds the screen by reference, so it has to notice that the object is gone. It
    // logs the error once and goes on as if the screen had been answered, keeping the Failed
    // result.
    scene().Destroy(TableKit::ResultScreen(*table));
    host.RunFrame();
    EXPECT_EQ(log.ErrorCount("No result screen object found."), 1);
    EXPECT_EQ(table->GetState(), TableState::ResultScreenDone);
    host.RunFrame();
    EXPECT_EQ(table->GetState(), TableState::Completed);
    EXPECT_EQ(table->GetLevelResult(), LevelResult::Failed);
}

// Each answer of the result screen, and where the controller goes with it. A
// won level has opened the next one whatever the answer.
TEST_F(TableTest, ResultScreenAnswersDriveTheLevelFlow) {
    // Wait and TapBeside press no button: the first lets the screen time out, the second taps
    // empty space.
    enum class Answer { Retry, Next, Menu, Back, TapBeside, Wait };
    struct Case {
        const char* name;
        bool won;
        int level;  // 0: the endless game
        Answer answer;
        const char* result;
        GameState next;
        int nextLevel;
    };
    const Case cases[] = {
        {"lost, retry", false, 5, Answer::Retry, "FailedRestart", GameState::Level, 5},
        {"lost, menu", false, 5, Answer::Menu, "FailedExit", GameState::Menu, 5},
        {"lost, back key", false, 5, Answer::Back, "Failed", GameState::Menu, 5},
        {"endless, retry", false, 0, Answer::Retry, "FailedRestart", GameState::Level, 0},
        {"endless, back key", false, 0, Answer::Back, "Failed", GameState::Menu, 0},
        {"won, moves on by itself", true, 7, Answer::Wait, "Completed", GameState::Level, 8},
        {"won, next", true, 7, Answer::Next, "Completed", GameState::Level, 8},
        {"won, a tap beside the buttons", true, 7, Answer::TapBeside, "Completed", GameState::Level, 8},
        {"won, menu", true, 7, Answer::Menu, "FailedExit", GameState::Menu, 7},
        {"won, back key", true, 7, Answer::Back, "FailedExit", GameState::Menu, 7},
        {"last level won, menu", true, 40, Answer::Menu, "FailedExit", GameState::Menu, 40},
        {"last level won, back key", true, 40, Answer::Back, "FailedExit", GameState::Menu, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->StopPlaying();
        trace.clear();
        CaptureTrace();
        // Sets the highest open level to the one about to be played, so that a rise after a win is
        // due to this win. The endless game has level 0, which is raised to 1.
        GameConfig::openLevel = std::max(c.level, 1);
        if (c.won) {
            // The table is not isolated here, because the controller's reaction to the answer is
            // what the test is about.
            PlayOwnLevel({StaticArea({-1.0f, -1.0f}, 2, 1)}, c.level);
            ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 5.0f));
        } else {
            if (c.level == 0) {
                game->PlayInfiniteLevel();
            } else {
                PlayCatalogueLevel(c.level);
            }
            ASSERT_TRUE(ReachLostResultScreen());
        }
        auto* screen = scene().Get<LevelResultFastBeh>(TableKit::ResultScreen(*table));
        ASSERT_NE(screen, nullptr);
        switch (c.answer) {
            case Answer::Retry:
                TapObject(FindButton(screen->objects, ButtonType::Retry));
                break;
            case Answer::Next:
                TapObject(FindButton(screen->objects, ButtonType::Next));
                break;
            case Answer::Menu:
                TapObject(FindButton(screen->objects, ButtonType::Menu));
                break;
            case Answer::Back:
                PressBack();
                break;
            case Answer::TapBeside:
                // A tap beside the buttons is tried only after winSkipTime has passed on the
                // screen.
                RunFor(LevelResultFastBeh::winSkipTime);
                Tap({0.0f, 4.5f, 0.0f});  // above the emblem, clear of the board and the plate
                host.RunFrame();
                break;
            case Answer::Wait:
                // At 4.9 s the screen must still be up; the wait of up to one second below then
                // has to see it move on by itself.
                RunFor(4.9f);
                EXPECT_EQ(table->GetState(), TableState::ResultScreen);
                break;
        }
        ASSERT_TRUE(RunFor(1.0f, [&] { return !TraceEvents("level_end").empty(); }));
        // The trace names how the level ended, and the screen's answer when it changed that.
        const std::string outcome = c.won ? "Completed" : "Failed";
        const std::string end = TraceEvents("level_end")[0];
        // The space after the outcome matters: without it \"Failed\" would also be found in
        // \"FailedExit\" or \"FailedRestart\".
        EXPECT_NE(end.find("level=" + std::to_string(c.level) + " result=" + outcome + " "),
                  std::string::npos)
            << end;
        if (outcome != c.result) {
            EXPECT_NE(end.find(" answer=" + std::string(c.result)), std::string::npos) << end;
        } else {
            // When the answer leaves the result as it was, as with the back key on a lost level,
            // the field must be missing altogether.
            EXPECT_EQ(end.find(" answer="), std::string::npos) << end;
        }
        // The level's end is traced first; this frame gives the controller time to open the menu
        // or start the next level.
        host.RunFrame();
        EXPECT_EQ(game->GetState(), c.next);
        EXPECT_EQ(GameConfig::iLevel, c.nextLevel);
        if (c.next == GameState::Level) {
            EXPECT_EQ(table->GetState(), TableState::Starting);
        }
        if (c.won) {
            // Level 7 opens 8, while the last level has nothing beyond it, so 40 stays 40.
            EXPECT_EQ(GameConfig::openLevel, std::min(c.level + 1, GameConfig::maxLevel));
        }
    }
}

// Restart on the pause screen leaves the level at once and the controller
// starts it again from nothing: a fresh board, the same level (or a new
// endless game), with the level's music.
TEST_F(TableTest, RestartOnThePauseScreenPlaysTheLevelAgainFromItsStart) {
    for (int level : {3, 0}) {
        SCOPED_TRACE(level == 0 ? "endless" : "level 3");
        table->StopPlaying();
        trace.clear();
        CaptureTrace();
        if (level == 0) {
            game->PlayInfiniteLevel();
        } else {
            PlayCatalogueLevel(level);
        }
        ASSERT_TRUE(ReachPlaying());
        // Remembered so that the check after the restart can tell a new area from the old one
        // reset.
        const ObjectRef firstArea = table->GetBoardAreas().front();
        // Gives the first try some progress, without which the checks for an empty second try
        // would prove nothing.
        ASSERT_TRUE(CompleteOnePair(Area(0)));
        TapObject(TableKit::PauseButton(*table));
        auto* pause = scene().Get<PauseScrBeh>(TableKit::PauseScreen(*table));
        ASSERT_NE(pause, nullptr);
        TapObject(FindButton(pause->GetObjects(), ButtonType::Restart));
        host.RunFrame();
        ASSERT_EQ(TraceEvents("level_end").size(), 1u);
        const std::string end = TraceEvents("level_end")[0];
        // The level itself ends as Exited, just as when leaving for the menu; the answer field is
        // what tells the controller to start it again.
        EXPECT_NE(end.find("level=" + std::to_string(level) + " result=Exited "), std::string::npos) << end;
        EXPECT_NE(end.find(" answer=FailedRestart"), std::string::npos) << end;
        EXPECT_EQ(game->GetState(), GameState::Level);
        EXPECT_EQ(GameConfig::iLevel, level);
        EXPECT_FALSE(scene().IsAlive(TableKit::PauseScreen(*table)));
        // The restarted level passes through its own set-up again before the old area, the score
        // and the music are checked.
        ASSERT_TRUE(ReachPlaying());
        EXPECT_FALSE(scene().IsAlive(firstArea));
        EXPECT_EQ(table->GetScore(), 0);
        EXPECT_LE(Area(0)->GetProgress(), 0.0f) << "nothing of the first try is kept";
        auto* sound = scene().Get<SoundMngrBeh>(refs.sound);
        EXPECT_EQ(sound->srcMusic->clip, sound->musPlayWork);
        EXPECT_TRUE(sound->srcMusic->IsPlaying());
    }
}

// A won level's screen tells the time it was played, the pause left out.
TEST_F(TableTest, AWonLevelsTimeLeavesThePauseOut) {
    PlaySmallPuzzle();
    ASSERT_TRUE(ReachPlaying());
    RunFor(1.0f);
    table->PressButton(ButtonType::Pause);
    RunFor(5.0f);
    // Answers the pause screen directly instead of tapping its button; the frame after it lets the
    // table resume.
    scene().Get<PauseScrBeh>(TableKit::PauseScreen(*table))->PressButton(ButtonType::Play);
    host.RunFrame();
    ASSERT_TRUE(CompleteOnePair(Area(0)));
    ASSERT_TRUE(CompleteOnePair(Area(0)));
    ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 5.0f));
    // Play lasts 1 s before the pause and up to about 1 s for each of the two pairs, some 3 s at
    // most. With the pause counted it would exceed 6 s, so the bounds tell the two apart clearly.
    EXPECT_GT(table->GetPlaySeconds(), 1.5);
    EXPECT_LT(table->GetPlaySeconds(), 4.0) << "the five seconds of the pause are not counted";
    auto* screen = scene().Get<LevelResultFastBeh>(TableKit::ResultScreen(*table));
    ASSERT_NE(screen, nullptr);
    // Formatted from the table's own figure, so the text on the screen must come from the same
    // time.
    const std::string time =
        "TIME " + LevelResultFastBeh::FormatTime(static_cast<float>(table->GetPlaySeconds()));
    int shown = 0;
    for (ObjectRef ref : screen->objects) {
        // Adds 1 for each text that matches; objects that are not texts give null and are skipped.
        // Exactly one match is expected.
        if (auto* text = scene().Get<Text2DBeh>(ref)) shown += text->GetShownText() == time;
    }
    EXPECT_EQ(shown, 1) << time;
}

// The pause screen's switches act at once and leave the pause up; music
// switched back on there is the level's, and it comes back with the level.
TEST_F(TableTest, ThePauseScreensSwitchesActAtOnceAndTheMusicComesBackWithTheLevel) {
    PlayCatalogueLevel(3);
    ASSERT_TRUE(ReachPlaying());
    auto* sound = scene().Get<SoundMngrBeh>(refs.sound);
    AudioSource* music = sound->srcMusic;
    TapObject(TableKit::PauseButton(*table));
    auto* pause = scene().Get<PauseScrBeh>(TableKit::PauseScreen(*table));
    ASSERT_NE(pause, nullptr);
    const ObjectRef sounds = FindButton(pause->GetObjects(), ButtonType::Sounds);
    const ObjectRef musicSwitch = FindButton(pause->GetObjects(), ButtonType::Music);

    TapObject(sounds);
    EXPECT_FALSE(GameConfig::enableSound);
    // The default of -1 tells a switch that was stored as off, 0, from one that was not stored at
    // all.
    EXPECT_EQ(engine().Prefs().GetInt("sounds", -1), 0);
    TapObject(musicSwitch);
    EXPECT_FALSE(GameConfig::enableMusic);
    EXPECT_EQ(engine().Prefs().GetInt("music", -1), 0);
    EXPECT_FALSE(music->IsPlaying());
    TapObject(musicSwitch);
    EXPECT_TRUE(GameConfig::enableMusic);
    EXPECT_EQ(music->clip, sound->musPlayWork) << "not the menu's music";
    // Switching music on chooses the clip but must not start it: it waits for the level to resume.
    EXPECT_TRUE(music->IsPaused()) << "silent while the level is paused";
    // Further frames show that no late effect of the taps closes the pause screen.
    host.RunFrames(2);
    EXPECT_EQ(table->GetState(), TableState::Pause);
    EXPECT_EQ(pause->GetState(), PauseScrState::Active);

    TapObject(FindButton(pause->GetObjects(), ButtonType::Play));
    host.RunFrame();
    ASSERT_EQ(table->GetState(), TableState::Playing);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->clip, sound->musPlayWork);
}

// A won level's next level stays open in the preference file whichever way
// the player leaves its screen for the menu.
TEST_F(TableTest, MenuOrTheBackKeyOnAWonLevelKeepTheNextLevelOpenInTheFile) {
    // The process id in the name keeps test runs at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("inlay_won_menu_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "menu");
        // A file for each pass, so that the second cannot pass on what the first has written.
        const std::string path = (dir / (back ? "back.prefs" : "menu.prefs")).string();
        engine().SetPrefs(std::make_unique<FilePreferenceStore>(path));
        GameConfig::openLevel = 5;
        PlayOwnLevel({StaticArea({-1.0f, -1.0f}, 2, 1)}, 5);
        ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 5.0f));
        if (back) {
            PressBack();
        } else {
            TapObject(FindButton(scene().Get<LevelResultFastBeh>(TableKit::ResultScreen(*table))->objects,
                                 ButtonType::Menu));
        }
        ASSERT_TRUE(RunFor(1.0f, [&] { return game->GetState() == GameState::Menu; }));
        // The file is read from outside the store, so pending values have to be written out first.
        ASSERT_TRUE(engine().Prefs().Flush());
        std::ifstream file(path);
        const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The line breaks on both sides make this match a whole line: a stored 60 or a longer key
        // ending in the same words would not do.
        EXPECT_NE(stored.find("\ncamp1openlevel=6\n"), std::string::npos) << stored;
        // Takes the store away from the engine before its directory is removed below.
        engine().SetPrefs(nullptr);
    }
    std::filesystem::remove_all(dir);
}

// A spring sunk past three quarters of its depth glows over its frame, pulsing, and ticks until
// it springs back; the frame's own pieces keep their colour throughout.
TEST_F(TableTest, ASpringInDangerGlowsOverItsBorderAndTicksUntilItSpringsBack) {
    PlayCatalogueLevel(3);  // one spring, sinking steadily
    ASSERT_TRUE(ReachPlaying());
    BoardAreaBeh* area = Area(0);
    const std::vector<ObjectRef> pieces = area->GetBorderPieces();
    ASSERT_EQ(pieces.size(), 8u);
    std::vector<Color> calm;
    // The frame's colours before any warning, to which they are compared during the glow and after
    // it.
    for (ObjectRef piece : pieces) calm.push_back(scene().Get(piece)->renderer->color);
    auto colours = [&] {
        std::vector<Color> out;
        for (ObjectRef piece : pieces) out.push_back(scene().Get(piece)->renderer->color);
        return out;
    };
    // Asked of the table on each use instead of being kept, so that no reference outlives a change
    // to the table's list. at(0) throws if there is no warning at all.
    auto warning = [&]() -> const SpringWarning& { return TableKit::SpringWarnings(*table).at(0); };
    auto glowAlpha = [&] { return scene().Get(warning().GetGlows().at(0))->renderer->color.a; };

    // First stops short of the danger depth to show that the warning is still off, then runs on
    // past it.
    ASSERT_TRUE(RunFor(60.0f, [&] { return SpringWarning::SinkDepth(*area) > 0.7f; }));
    EXPECT_FALSE(warning().IsActive()) << "not yet";
    ASSERT_TRUE(RunFor(20.0f, [&] { return SpringWarning::SinkDepth(*area) > SpringWarning::dangerDepth; }));
    EXPECT_TRUE(warning().IsActive());
    ASSERT_EQ(warning().GetGlows().size(), pieces.size());
    // The glow is a child object laid on the piece, which is how the piece's own colour can stay
    // untouched.
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(scene().Get(warning().GetGlows()[i])->Parent(), pieces[i]) << "one glow on each piece";
    // Two waits in a row, each 0.3 s at most: the alpha has to rise almost to 1 and then fall
    // almost to 0, so a steady glow would fail one of them.
    EXPECT_TRUE(RunFor(0.3f, [&] { return glowAlpha() > 0.95f; })) << "the pulse's peak";
    EXPECT_TRUE(RunFor(0.3f, [&] { return glowAlpha() < 0.05f; })) << "and its trough";
    EXPECT_GE(warning().GetTicks(), 1);
    EXPECT_EQ(colours(), calm);

    ASSERT_EQ(table->GetState(), TableState::Playing);
    // Copied while the warning is on; once it ends, its own list can no longer be asked which
    // objects have to be gone.
    const std::vector<ObjectRef> glows = warning().GetGlows();
    ASSERT_TRUE(CompleteOnePair(area));  // the spring springs back
    EXPECT_FALSE(warning().IsActive());
    for (ObjectRef glow : glows) EXPECT_FALSE(scene().IsAlive(glow));
    EXPECT_EQ(colours(), calm);
}

// Played slowly or not at all, a spring overflows only after its warning has been on for three
// seconds, and is warned of whenever it has sunk three quarters of the way: slow and fast
// springs, accelerating ones, separated rows, at two frame rates.
TEST_F(TableTest, AWarningComesThreeSecondsOrMoreBeforeASpringOverflows) {
    struct Case {
        int level;
        float tapEvery;  // seconds between the player's taps; 0: nobody plays
        int hertz;
    };
    const Case cases[] = {{3, 0.0f, 60},  {3, 16.0f, 60}, {23, 0.0f, 60}, {23, 0.0f, 24}, {24, 3.0f, 60},
                          {34, 0.0f, 30}, {38, 2.0f, 60}, {31, 1.5f, 60}, {21, 6.0f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "level " << c.level << ", a tap every " << c.tapEvery << " s, " << c.hertz << " Hz");
        host.SetFrameTime(1.0f / static_cast<float>(c.hertz));
        PlayCatalogueLevel(c.level);
        // A lost level has to stay on the table in its Failing state, where the areas can still be
        // asked which of them overflowed.
        IsolateTable();
        ASSERT_TRUE(ReachPlaying());
        Autoplay* player = c.tapEvery > 0.0f ? AddAutoplay(c.tapEvery) : nullptr;
        // For each area, the time at which its present warning began, or -1 while there is none.
        std::vector<double> warnedSince(table->GetBoardAreas().size(), -1.0);
        ASSERT_TRUE(RunFor(600.0f, [&] {
            // Ends the run at the first frame out of Playing, before the warnings are read, so the
            // times keep their values from the last frame of play.
            if (table->GetState() != TableState::Playing) return true;
            const auto& warnings = TableKit::SpringWarnings(*table);
            for (size_t i = 0; i < warnedSince.size(); ++i) {
                // Areas and warnings share their index. The size check treats an area without an
                // entry as not warned.
                const bool active = i < warnings.size() && warnings[i].IsActive();
                // A warning that goes off starts its count afresh, so the lead measured at the end
                // is that of one unbroken warning up to the overflow.
                if (!active) warnedSince[i] = -1.0;
                if (active && warnedSince[i] < 0.0) warnedSince[i] = engine().time.time;
                if (SpringWarning::SinkDepth(*Area(i)) > SpringWarning::dangerDepth) {
                    EXPECT_TRUE(active) << "area " << i << " three quarters down";
                }
            }
            return false;
        }));
        ASSERT_EQ(table->GetState(), TableState::Failing) << "the level is lost";
        for (size_t i = 0; i < warnedSince.size(); ++i) {
            // Losing takes one overflowing area; the others may be calm and unwarned, and are
            // passed over.
            if (!Area(i)->IsFailed()) continue;
            ASSERT_GE(warnedSince[i], 0.0) << "area " << i << " overflowed unwarned";
            // A warning that began at 40.0 s and an overflow at 43.2 s give a lead of 3.2 s, which
            // is enough.
            EXPECT_GE(engine().time.time - warnedSince[i], SpringWarning::leadTime) << "area " << i;
        }
        // Removed by hand, or it would go on tapping in the next case. It is null in the rows
        // where nobody plays.
        if (player) scene().Destroy(player->ref());
        table->StopPlaying();
    }
}

// The glow keeps to the warning area's own pieces, though the style also frames its neighbour.
TEST_F(TableTest, ASpringWarningLeavesTheNeighbourOfTheSameBorderStyleAlone) {
    // Two columns from x = -2 end at 0, and the neighbour starts at 1, which leaves one cell
    // between the two frames.
    const auto spring =
        std::make_shared<BoardAreaScheme>(GameKit::FirstPalette(*game), 0, 0, Vec2{-2.0f, -3.2f}, 2, 6, true,
                                          0, BoardAreaFill::Puzzle, 4.0f, 4, CardinalDir::South, 0.6f, false);
    PlayIsolated({spring, StaticArea({1.0f, -3.2f}, 2, 2)});  // a cell apart, both in style 0
    ASSERT_TRUE(ReachPlaying());
    BoardAreaBeh* sinking = Area(0);
    BoardAreaBeh* neighbour = Area(1);
    // Makes sure the set-up is the intended one: both areas really share a border, so telling
    // their pieces apart is up to the warning.
    ASSERT_EQ(sinking->GetBorder(), neighbour->GetBorder());
    // Glows are children of the pieces, so a piece with any child counts as glowing.
    auto glowing = [&](const BoardAreaBeh& area) {
        int n = 0;
        for (ObjectRef piece : area.GetBorderPieces()) n += !scene().Get(piece)->Children().empty();
        return n;
    };
    // Both frames have the same number of pieces, so 8 glows on one and none on the other cannot
    // come from a short list.
    ASSERT_EQ(sinking->GetBorderPieces().size(), 8u);
    ASSERT_EQ(neighbour->GetBorderPieces().size(), 8u);

    ASSERT_TRUE(RunFor(60.0f, [&] {
        // The list may still be empty, so that is checked before its first entry is read.
        return !TableKit::SpringWarnings(*table).empty() && TableKit::SpringWarnings(*table)[0].IsActive();
    }));
    EXPECT_EQ(glowing(*sinking), 8) << "the spring's own frame glows";
    EXPECT_EQ(glowing(*neighbour), 0) << "the neighbour's frame is left alone";
}

}  // namespace
}  // namespace inlay
