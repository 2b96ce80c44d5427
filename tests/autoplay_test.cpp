// The command line's start point and built-in player: parsing, the menu and
// result-screen answers, the tap rhythm, determinism, and the program run as
// a tool.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PlayTestScene.h"
#include "ShellRun.h"
#include "app/CommandLine.h"
#include "app/ProgramScene.h"
#include "app/StartPointBeh.h"

// The program's own sources are built into the program only; the tests build
// these three here.

namespace inlay {
namespace {

using testing::BoardAreaKit;

using testing::PlayTest;

// `args` is taken by value because the parser wants writable `char*`. The pointers gathered here
// lead into these strings, so the program name has to be inserted first: a later insert would move
// the strings and leave the pointers dangling. They stop being valid when the function returns.
bool Parse(std::vector<std::string> args, CommandLine& cl, std::string& error) {
    args.insert(args.begin(), "inlay");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), cl, error);
}

// Debug drawing is on only when the command line asks for it.
TEST(CommandLineStart, DebugDrawingOnlyWithTheDebugOption) {
    for (bool asked : {false, true}) {
        CommandLine cl;
        std::string error;
        ASSERT_TRUE(
            Parse(asked ? std::vector<std::string>{"--debug"} : std::vector<std::string>{}, cl, error));
        EXPECT_EQ(cl.debug, asked);
        // Setting the flag to the opposite first means the check passes only if `Configure` writes
        // it both ways, on and off.
        GameConfig::inDebug = !asked;
        ProgramScene::Configure(cl);
        EXPECT_EQ(GameConfig::inDebug, asked);
    }
    // The configuration is static and outlives the test, so the defaults are put back for the
    // tests that follow.
    GameConfig::ResetToDefaults();
}

// For a row with `ok` false, only the refusal and a non-empty message are checked; its other
// columns are not compared. The rows pair values on both sides of a limit: levels 1 and 40 pass
// while 0 and 41 fail, and 29 February passes in 2028, a leap year, but not in 2027.
TEST(CommandLineStart, StartAndAutoplayValues) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        StartKind start;
        int level;
        bool autoplay;
        float interval;
    };
    const Case cases[] = {
        {{}, true, StartKind::Menu, 0, false, 0.25f},
        {{"--start", "menu"}, true, StartKind::Menu, 0, false, 0.25f},
        {{"--start", "endless"}, true, StartKind::Endless, 0, false, 0.25f},
        {{"--start", "level:1"}, true, StartKind::Level, 1, false, 0.25f},
        {{"--start", "daily"}, true, StartKind::Daily, 0, false, 0.25f},
        {{"--start=daily:2028-02-29", "--autoplay"}, true, StartKind::Daily, 0, true, 0.25f},
        {{"--start", "daily:2027-02-29"}, false, StartKind::Menu, 0, false, 0.25f},
        {{"--start", "daily:"}, false, StartKind::Menu, 0, false, 0.25f},
        {{"--start=level:40", "--autoplay"}, true, StartKind::Level, 40, true, 0.25f},
        {{"--autoplay=3"}, true, StartKind::Menu, 0, true, 3.0f},
        {{"--autoplay=0.5", "--start", "endless"}, true, StartKind::Endless, 0, true, 0.5f},
        {{"--start", "level:0"}, false, StartKind::Menu, 0, false, 0.25f},
        {{"--start", "level:41"}, false, StartKind::Menu, 0, false, 0.25f},
        {{"--start", "level:"}, false, StartKind::Menu, 0, false, 0.25f},
        {{"--start", "level:3x"}, false, StartKind::Menu, 0, false, 0.25f},
        {{"--start", "Endless"}, false, StartKind::Menu, 0, false, 0.25f},
        {{"--start"}, false, StartKind::Menu, 0, false, 0.25f},
        {{"--autoplay=0"}, false, StartKind::Menu, 0, true, 0.25f},
        {{"--autoplay=fast"}, false, StartKind::Menu, 0, true, 0.25f},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& a : c.args) label += a + " ";
        SCOPED_TRACE(label);
        CommandLine cl;
        std::string error;
        ASSERT_EQ(Parse(c.args, cl, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(cl.start, c.start);
        EXPECT_EQ(cl.startLevel, c.level);
        EXPECT_EQ(cl.autoplay, c.autoplay);
        EXPECT_FLOAT_EQ(cl.autoplayInterval, c.interval);
        EXPECT_TRUE(cl.unavailable.empty());
    }
}

// Runs the program; its standard output and exit code.
struct ProgramRun {
    std::string out;
    // Starts at -1, which matches neither 0 nor 2, so a run whose code was never filled in cannot
    // pass for a good or a refused one.
    int code = -1;
};
// `args` goes through the shell unquoted, so spaces separate options. Standard error is dropped,
// which keeps messages there out of the output that tests compare.
ProgramRun RunProgram(const std::string& args) {
    ProgramRun run;
    run.out = testing::Shell(std::string(INLAY_BINARY) + " " + args + " 2>/dev/null", &run.code);
    return run;
}

// The process id in the name keeps test processes running side by side off each other's files. A
// leftover of the same name is removed and nothing is created, so the program starts without a
// preference file; the caller deletes the file afterwards.
std::filesystem::path TempFile(const std::string& name) {
    auto path = std::filesystem::temp_directory_path() / ("inlay_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove(path);
    return path;
}

// One value is past the last level, one is an unknown word and one is negative. Code 2 sets a bad
// command line apart from code 1, which the audio test expects when the sound file cannot be made.
TEST(ProgramStart, BadStartIsAnErrorWithExitCodeTwo) {
    for (const char* bad : {"level:41", "levels", "level:-2"}) {
        const ProgramRun run = RunProgram(std::string("--headless --frames 5 --start ") + bad);
        EXPECT_EQ(run.code, 2) << bad;
    }
}

TEST(ProgramStart, TheSameSeedPlaysTheSameGame) {
    const auto prefs = TempFile("prefs_same.txt");
    const std::string args =
        "--headless --frames 1500 --trace --autoplay --start level:8 --prefs " + prefs.string();
    const ProgramRun a = RunProgram("--seed 5 " + args);
    // The preference file goes after each run, because what one run stored would otherwise be an
    // input to the next and the seed would no longer be the sole difference.
    std::filesystem::remove(prefs);
    const ProgramRun b = RunProgram("--seed 5 " + args);
    std::filesystem::remove(prefs);
    const ProgramRun c = RunProgram("--seed 6 " + args);
    std::filesystem::remove(prefs);
    ASSERT_EQ(a.code, 0);
    // These two events show that the compared traces contain actual play. The whole output is then
    // compared, so a single differing line between the equal seeds fails the test.
    EXPECT_NE(a.out.find("event=level_start level=8"), std::string::npos);
    EXPECT_NE(a.out.find("event=tile_completed"), std::string::npos);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
}

// A slow player cannot keep the endless spring up; the best score goes to the file.
TEST(ProgramStart, EndlessBestScoreIsStoredInThePreferenceFile) {
    const auto prefs = TempFile("prefs_best.txt");
    // At 60 frames a second 40000 frames are about 667 seconds, and a tap every 3 seconds at most
    // gives some 222 taps in that time.
    const ProgramRun run = RunProgram(
        "--headless --seed 2 --frames 40000 --trace --autoplay=3 --start endless --prefs " + prefs.string());
    ASSERT_EQ(run.code, 0);
    const std::string key = "event=level_end level=0 result=Failed score=";
    const size_t at = run.out.find(key);
    ASSERT_NE(at, std::string::npos);
    // The key ends right before the number, and `stoi` stops at the first character that is not a
    // digit, so the rest of the trace does no harm.
    const int score = std::stoi(run.out.substr(at + key.size()));
    EXPECT_GT(score, 0);
    std::ifstream in(prefs);
    std::stringstream stored;
    stored << in.rdbuf();
    std::filesystem::remove(prefs);
    // The line break is part of the search, so a score of 12 is not found inside `bestscore=123`.
    EXPECT_NE(stored.str().find("bestscore=" + std::to_string(score) + "\n"), std::string::npos)
        << stored.str();
}

class AutoplayTest : public PlayTest {
  protected:
    void SetUp() override {
        CaptureTrace();
        BuildToMenu();
    }
    // Matches by prefix: 4 would count `level=40` as well. Ask for a number that begins no longer
    // level number, such as 5 or 40.
    int LevelStarts(int level) {
        int n = 0;
        for (const std::string& l : TraceEvents("level_start"))
            n += l.find("level=" + std::to_string(level)) != std::string::npos;
        return n;
    }
};

// One tap is enough for endless, or for Play with only level 1 open; with level 7 open a second
// tap answers the level-select screen. Endless reports itself as level 0.
TEST_F(AutoplayTest, TheMenuIsAnsweredWithPlayOrEndless) {
    struct Case {
        int openLevel;
        bool endless;
        int level;
    };
    // With more than level 1 open, Play shows the level-select screen first,
    // where the player takes the highest open level.
    for (const Case c : {Case{1, false, 1}, Case{7, false, 7}, Case{3, true, 0}}) {
        SCOPED_TRACE("open " + std::to_string(c.openLevel));
        // The case before this one ended inside a level, so the table is stopped and the menu
        // brought back before the new player is added.
        table->StopPlaying();
        game->SwitchToMenuState();
        GameConfig::openLevel = c.openLevel;
        Autoplay* player = AddAutoplay(0.25f, c.endless);
        ASSERT_TRUE(RunFor(2.0f, [&] { return game->GetState() == GameState::Level; }));
        EXPECT_EQ(GameConfig::iLevel, c.level);
        EXPECT_EQ(player->GetTapCount(), c.openLevel > 1 && !c.endless ? 2 : 1);
        // Without this the next case would have two players tapping, and the tap counts would mean
        // nothing.
        scene().Destroy(player->ref());
    }
}

TEST_F(AutoplayTest, TapsAtMostOncePerIntervalOfGameTime) {
    for (float interval : {0.25f, 1.0f}) {
        SCOPED_TRACE("interval " + std::to_string(interval));
        table->StopPlaying();
        PlayCatalogueLevel(13);
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 5.0f));
        Autoplay* player = AddAutoplay(interval);
        std::vector<double> presses;
        const float span = 15.0f;
        // The condition serves to sample the input and returns false, so the run lasts the full
        // span instead of ending early.
        RunFor(span, [&] {
            if (engine().input.PointerPressedThisFrame()) presses.push_back(engine().time.time);
            return false;
        });
        // Nine tenths of the possible taps must happen, so a player that hardly taps fails too: at
        // least 54 presses at 0.25 s, and 13 (13.5 cut down) at 1 s. The small allowance below is
        // for rounding in the clock.
        ASSERT_GE(presses.size(), static_cast<size_t>(0.9f * span / interval));
        for (size_t i = 1; i < presses.size(); ++i) EXPECT_GE(presses[i] - presses[i - 1], interval - 1e-3);
        EXPECT_GT(TraceEvents("tile_completed").size(), 0u);
        scene().Destroy(player->ref());
    }
}

// The failure is forced through the area rather than played out. The second start of level 5 can
// then come only from the player's answer to the result screen, which the trace names as
// `FailedRestart`.
TEST_F(AutoplayTest, ALostLevelIsPlayedAgain) {
    AddAutoplay(0.25f);
    PlayCatalogueLevel(5);
    ASSERT_TRUE(RunUntilTable(TableState::Playing, 5.0f));
    BoardAreaKit::SetFailed(*Area(0));
    ASSERT_TRUE(RunFor(10.0f, [&] { return LevelStarts(5) == 2; }));
    ASSERT_FALSE(TraceEvents("level_end").empty());
    EXPECT_NE(TraceEvents("level_end")[0].find(
                  "level=5 result=Failed score=0 bonus=0 cleared=0 answer=FailedRestart"),
              std::string::npos);
}

// Level 39 is the last with a successor and 40 the last of all, so one run covers both ways a won
// level can end. The 600 seconds are upper limits; the waits end as soon as their condition holds.
TEST_F(AutoplayTest, AWonLevelMovesOnByItselfAndTheLastOneGoesToTheMenu) {
    Autoplay* player = AddAutoplay(0.25f);
    PlayCatalogueLevel(39);
    ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 600.0f));
    const int taps = player->GetTapCount();
    ASSERT_TRUE(RunFor(10.0f, [&] { return LevelStarts(40) == 1; }));
    EXPECT_EQ(player->GetTapCount(), taps);  // nothing to answer on a won level's screen
    EXPECT_NE(TraceEvents("level_end")[0].find("level=39 result=Completed"), std::string::npos);

    ASSERT_TRUE(RunFor(600.0f, [&] { return TraceEvents("level_end").size() == 2; }));
    EXPECT_NE(TraceEvents("level_end")[1].find("level=40 result=Completed score=0 bonus=0 answer=FailedExit"),
              std::string::npos);
    // The wait ends on the `level_end` event; the menu state is checked after one further frame.
    host.RunFrame();
    EXPECT_EQ(game->GetState(), GameState::Menu);
}

}  // namespace
}  // namespace inlay
