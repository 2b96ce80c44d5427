// The program and its preference file, as a player and a tester use them
// from a shell: a file written by another editor, paths that are not files,
// two games on one file, a counter at its limit, and times that would stop
// the game's clock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LockHolder.h"
#include "platform/Preferences.h"

namespace inlay {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int code = -1;
    std::string out, err;
};

std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class ProgressProgramTest : public ::testing::Test {
  protected:
    ProgressProgramTest() {
        dir = fs::temp_directory_path() / ("inlay_progress_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ProgressProgramTest() override { fs::remove_all(dir); }

    // The shell command for `args`, run in the test's folder, killed after 60 s.
    std::string Command(const std::string& args, const std::string& tag) {
        return "cd '" + dir.string() + "' && timeout 60 " + INLAY_BINARY + " " + args + " >'" +
               (dir / (tag + ".out")).string() + "' 2>'" + (dir / (tag + ".err")).string() + "'";
    }
    ProgramRun Finish(int status, const std::string& tag) {
        ProgramRun r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(dir / (tag + ".out"));
        r.err = Slurp(dir / (tag + ".err"));
        fs::remove(dir / (tag + ".out"));
        fs::remove(dir / (tag + ".err"));
        return r;
    }
    ProgramRun Inlay(const std::string& args) {
        const int status = std::system(Command(args, "run").c_str());
        return Finish(status, "run");
    }
    std::map<std::string, int> Stored(const std::string& name) {
        std::map<std::string, int> v;
        EXPECT_TRUE(FilePreferenceStore::Parse(Slurp(dir / name), v)) << Slurp(dir / name);
        return v;
    }
    std::vector<std::string> Listing() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

// printf 'inlay-preferences 1\r\ncamp1openlevel=12\r\nbestscore=900' > p
TEST_F(ProgressProgramTest, AFileWithWindowsLineEndsKeepsItsProgressThroughAWrite) {
    std::ofstream(dir / "p", std::ios::binary) << "inlay-preferences 1\r\ncamp1openlevel=12\r\nbestscore=900";
    // House adverts count the game, so that the file is written.
    const ProgramRun run =
        Inlay("--headless --ads house --start level:1 --autoplay --frames 2000 --trace --prefs p");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("event=level_end level=1 result=Completed"), std::string::npos);
    EXPECT_EQ(run.err, "");
    const auto stored = Stored("p");
    EXPECT_EQ(stored.at("camp1openlevel"), 12);
    EXPECT_EQ(stored.at("bestscore"), 900);
    EXPECT_GE(stored.at("games"), 1) << "the file was written";
    EXPECT_EQ(Listing(), (std::vector<std::string>{"p"})) << "no .corrupt file, no temporary file";
}

// Level 1 is won at frame 582 and the run ends on its result screen: the
// next level was opened and stored when the level was won.
TEST_F(ProgressProgramTest, AWinIsKeptWhenTheGameEndsOnItsResultScreen) {
    const ProgramRun run = Inlay("--headless --start level:1 --autoplay --frames 700 --trace --prefs p.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("event=table_state from=Finishing to=ResultScreen"), std::string::npos);
    EXPECT_EQ(run.out.find("event=level_end"), std::string::npos) << "the result screen was still up";
    EXPECT_EQ(Stored("p.txt").at("camp1openlevel"), 2);
}

// printf 'inlay-preferences 1\ncamp1open%%evel=27\nbestscore=3456\n' > p, then a game that saves:
// the file as it was is kept beside the new one.
TEST_F(ProgressProgramTest, ADamagedLineIsKeptInACopyWhenTheGameWrites) {
    const std::string damaged = "inlay-preferences 1\ncamp1open%evel=27\nbestscore=3456\n";
    std::ofstream(dir / "p", std::ios::binary) << damaged;
    const ProgramRun run = Inlay("--headless --start level:1 --autoplay --frames 700 --prefs p");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("line 2 has no valid key"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("it is kept as p.corrupt before it is written again"), std::string::npos)
        << run.err;
    EXPECT_EQ(Slurp(dir / "p.corrupt"), damaged);
    const auto stored = Stored("p");
    EXPECT_EQ(stored.at("camp1openlevel"), 2);
    EXPECT_EQ(stored.at("bestscore"), 3456);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"p", "p.corrupt"}));
}

// A quit asked for by a signal ends the run as the game's own quit does: what
// was set last is written, even past another copy that never lets go of the
// folder's lock (it is waited on for a second), and the program ends by itself.
// `timeout`, which the game runs under here, passes the signal on twice.
TEST_F(ProgressProgramTest, ASignalToQuitStillWritesWhatWasJustSet) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        fs::remove(dir / "p");
        testing::LockHolder hung(dir);
        ASSERT_TRUE(hung.Holding());
        const std::string command =
            "cd '" + dir.string() + "' && exec sh -c 'echo pid $$; exec timeout 60 " + INLAY_BINARY +
            " --headless --start level:1 --autoplay --trace --prefs p' 2>'" + (dir / "err").string() + "'";
        FILE* out = ::popen(command.c_str(), "r");
        ASSERT_NE(out, nullptr);
        char line[4096];
        pid_t pid = -1;
        bool won = false;
        while (std::fgets(line, sizeof line, out)) {
            const std::string l = line;
            if (l.rfind("pid ", 0) == 0) pid = std::stoi(l.substr(4));
            if (l.find("event=table_state from=Playing to=Finishing") != std::string::npos) {
                won = true;
                break;
            }
        }
        ASSERT_TRUE(won && pid > 0);
        ::kill(pid, signal);
        while (std::fgets(line, sizeof line, out)) {
        }
        const int status = ::pclose(out);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_GE(Stored("p")["camp1openlevel"], 2);
        EXPECT_NE(Slurp(dir / "err").find("the preferences are written without the lock"), std::string::npos)
            << Slurp(dir / "err");
    }
}

// mkdir d; inlay --headless --frames 30 --prefs d
TEST_F(ProgressProgramTest, AFolderAsThePreferenceFileStaysWhereItWas) {
    fs::create_directories(dir / "d");
    std::ofstream(dir / "d" / "notes.txt") << "mine\n";
    const ProgramRun run = Inlay("--headless --frames 30 --prefs d");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err,
              "error: Preference path d is not a regular file; preferences are kept for this run only.\n");
    EXPECT_TRUE(fs::is_directory(dir / "d"));
    EXPECT_EQ(Slurp(dir / "d" / "notes.txt"), "mine\n");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"d"}));
}

TEST_F(ProgressProgramTest, AFifoReturnsAtOnceWithAMessage) {
    ASSERT_EQ(::mkfifo((dir / "f").c_str(), 0644), 0);
    // A game waiting on the FIFO would be stopped by `timeout` (exit code 124).
    const ProgramRun run = Inlay("--headless --frames 30 --prefs f");
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.err.find("Preference path f is not a regular file"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_fifo(dir / "f"));
}

TEST_F(ProgressProgramTest, ACharacterDeviceIsNeverRenamedNorRead) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    // A node of the endless zero device (/dev/full's numbers), made in the test's folder.
    ASSERT_EQ(::mknod((dir / "full").c_str(), S_IFCHR | 0666, ::makedev(1, 7)), 0);
    const ProgramRun run = Inlay("--headless --start level:1 --autoplay --frames 2000 --prefs full");
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.err.find("Preference path full is not a regular file"), std::string::npos) << run.err;
    struct stat st {};
    ASSERT_EQ(::lstat((dir / "full").c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"full"}));
}

// Two games started on one file: one raises the open level, the other sets a best score.
TEST_F(ProgressProgramTest, TwoGamesOnOneFileKeepBothValues) {
    const std::string a = Command("--headless --start level:1 --autoplay --frames 2000 --prefs p", "a");
    const std::string b =
        Command("--headless --seed 2 --start endless --autoplay=3 --frames 40000 --trace --prefs p", "b");
    // Both at once.
    FILE* pa = ::popen(a.c_str(), "r");
    FILE* pb = ::popen(b.c_str(), "r");
    ASSERT_NE(pa, nullptr);
    ASSERT_NE(pb, nullptr);
    const ProgramRun ra = Finish(::pclose(pa), "a");
    const ProgramRun rb = Finish(::pclose(pb), "b");
    ASSERT_EQ(ra.code, 0) << ra.err;
    ASSERT_EQ(rb.code, 0) << rb.err;
    const std::string key = "event=level_end level=0 result=Failed score=";
    const size_t at = rb.out.find(key);
    ASSERT_NE(at, std::string::npos);
    const int score = std::stoi(rb.out.substr(at + key.size()));
    ASSERT_GT(score, 0);
    const auto stored = Stored("p");
    EXPECT_GE(stored.at("camp1openlevel"), 2);
    EXPECT_EQ(stored.at("bestscore"), score);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"p"}));
}

TEST_F(ProgressProgramTest, TheGamesCounterAtItsLimitDoesNotOverflow) {
    std::ofstream(dir / "p") << "inlay-preferences 1\ngames=2147483647\n";
    // Adverts that never load: the game is counted, and no closed interstitial resets the counter.
    const ProgramRun run = Inlay("--headless --ads fail --start level:1 --frames 60 --prefs p");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Stored("p").at("games"), 2147483647);
}

TEST_F(ProgressProgramTest, TimesThatWouldStopTheClockAreRefused) {
    for (const char* args : {"--headless --dt 1e-50", "--headless --autoplay=1e-50", "--headless=0",
                             "--headless --start level:+5", "--headless --frames +5"}) {
        const ProgramRun run = Inlay(args);
        EXPECT_EQ(run.code, 2) << args;
        EXPECT_NE(run.err.find("Try 'inlay --help'."), std::string::npos) << args << ": " << run.err;
    }
    EXPECT_NE(Inlay("--headless --dt 1e-50").err.find("--dt takes a frame time in seconds from 0.0001 to 1"),
              std::string::npos);
}

}  // namespace
}  // namespace inlay
