// The preference file: defaults, conversions, a tolerant reader, damaged
// files kept aside without ever overwriting an earlier copy, paths that are
// not regular files left alone, writes that never leave a half-written file
// nor follow a planted symlink, and two copies of the game on one file.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "LockHolder.h"
#include "StateKit.h"
#include "TestScene.h"
#include "content/GameScene.h"
#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "platform/PreferenceKeys.h"
#include "platform/Preferences.h"
#include "platform/WindowPlacement.h"
#include "ui/Text2DBeh.h"

namespace inlay {
namespace {

namespace fs = std::filesystem;

using Values = std::map<std::string, int>;
using namespace std::string_literals;

// Opens preference stores on real files in a temporary folder of the test's own, and compares the
// file, the store's values and the captured log. A typical test plants bytes, opens a store, sets
// values and reads the file again. A value set is visible in the store at once but may reach the
// file later, so a test calls Flush, or lets the store be destroyed, before it looks there. The
// merge rules and the number parser are also tested without files. The last tests put a store
// under the built game and watch its menu and GameConfig.
class PreferenceFileTest : public testing::SceneTest {
  protected:
    // The folder's name joins the process id and the test's name, so neither parallel runs nor two
    // tests of this fixture share files. It is cleaned before use too, since a killed run may have
    // left one under the same name.
    PreferenceFileTest() {
        dir = fs::temp_directory_path() / ("inlay_prefs_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Clean();
        fs::create_directories(dir);
        // Room for the unprivileged child of the permission tests.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        path = (dir / "prefs.txt").string();
    }
    ~PreferenceFileTest() override { Clean(); }

    // Uses the error_code forms throughout, because this also runs in the destructor, where an
    // exception would end the program. A folder that does not exist simply ends the loop.
    void Clean() {
        std::error_code ec;
        // Folders a test made unsearchable must be opened again to be removed.
        for (auto it =
                 fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // Setting permissions follows symlinks, so a link is skipped lest its target's mode
            // change. The folder is opened before the iterator advances, which is when it would
            // descend into it.
            if (it->is_directory(ec) && !it->is_symlink(ec))
                fs::permissions(it->path(), fs::perms::owner_all, ec);
        }
        fs::remove_all(dir, ec);
    }

    static void WriteRaw(const std::string& p, const std::string& bytes) {
        // Binary mode keeps CR, LF and NUL bytes as given. An existing file is replaced, and the
        // stream closes on return, so the bytes are in place before a store opens the file.
        std::ofstream f(p, std::ios::binary);
        f << bytes;
    }
    void WriteRaw(const std::string& bytes) { WriteRaw(path, bytes); }
    // A file that is missing or cannot be opened reads as an empty string, so a test that must
    // tell the two apart also asks whether the file exists.
    static std::string ReadRaw(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // Reads the file with the store's own parser, into an empty map. The result shows what a
    // reopened store would find, not the exact bytes; tests that care about those use ReadRaw.
    Values ReadBack() {
        Values v;
        EXPECT_TRUE(FilePreferenceStore::Parse(ReadRaw(path), v));
        return v;
    }
    // Every name in the test folder, sorted, with "/" after folders.
    std::vector<std::string> Listing() {
        std::vector<std::string> names;
        std::error_code ec;
        for (auto it =
                 fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::string n = it->path().lexically_relative(dir).string();
            // The walk does not enter a symlink to a folder, so such a link is listed by its plain
            // name, without the slash.
            if (it->is_directory(ec) && !it->is_symlink(ec)) n += "/";
            names.push_back(n);
        }
        // A directory walk has no fixed order; sorting lets the tests compare whole lists. It also
        // puts the temporary files, whose names start with a dot, ahead of prefs.txt.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    std::string path;
};

TEST_F(PreferenceFileTest, ValuesSurviveAReopen) {
    {
        // There is no Flush here: the values reach the file because the store writes what is
        // pending when it is destroyed at the end of this block.
        FilePreferenceStore store(path);
        store.SetInt("camp1openlevel", 7);
        store.SetInt("bestscore", 123);
    }
    FilePreferenceStore again(path);
    EXPECT_EQ(again.GetInt("camp1openlevel", 1), 7);
    EXPECT_EQ(again.GetInt("bestscore", 0), 123);
    EXPECT_EQ(again.GetInt("games", 0), 0);
    EXPECT_TRUE(log.All().empty());
    EXPECT_EQ(Listing(), (std::vector<std::string>{"prefs.txt"})) << "no temporary file is left";
}

// What a file holds: the values read, the error lines logged, and whether it
// was damaged (kept aside as prefs.txt.corrupt, the store starting empty).
TEST_F(PreferenceFileTest, TheReaderToleratesWhatAnEditorOrAnotherVersionWrites) {
    // The bytes are a std::string, since some cases contain NUL. A file counts as damaged when it
    // has something unreadable and not one valid value; with a single good value it stays in place
    // and the bad lines are merely logged.
    struct Case {
        const char* name;
        std::string bytes;
        Values values;
        size_t errors;
        bool damaged;
    };
    const std::string bigValid =
        "inlay-preferences 1\nbestscore=3\n" + std::string(FilePreferenceStore::kMaxFileSize - 32, ' ');
    // Thirty bad lines may log no more than 21 errors, so a file full of junk cannot flood the
    // log, and the good value above them is still read.
    std::string manyBad = "inlay-preferences 1\nbestscore=8\n";
    for (int i = 0; i < 30; ++i) manyBad += "junk line " + std::to_string(i) + "\n";
    const Case cases[] = {
        {"CRLF, no final newline",
         "inlay-preferences 1\r\ncamp1openlevel=12\r\nbestscore=900",
         {{"camp1openlevel", 12}, {"bestscore", 900}},
         0,
         false},
        {"byte order mark", "\xEF\xBB\xBFinlay-preferences 1\nbestscore=5\n", {{"bestscore", 5}}, 0, false},
        {"CR line ends",
         "inlay-preferences 1\rbestscore=7\rgames=2\r",
         {{"bestscore", 7}, {"games", 2}},
         0,
         false},
        {"spaces and tabs",
         "inlay-preferences 1\n  bestscore = 5 \n\tgames\t=\t3\t\n",
         {{"bestscore", 5}, {"games", 3}},
         0,
         false},
        {"blank lines", "\n\ninlay-preferences 1\n\n\nmusic=0\n\n", {{"music", 0}}, 0, false},
        {"negative value", "inlay-preferences 1\nbestscore=-5\n", {{"bestscore", -5}}, 0, false},
        {"extremes",
         "inlay-preferences 1\na=2147483647\nb=-2147483648\nc=007\n",
         {{"a", INT_MAX}, {"b", INT_MIN}, {"c", 7}},
         0,
         false},
        {"a value past 32 bits",
         "inlay-preferences 1\nbestscore=99999999999\ncamp1openlevel=4\n",
         {{"camp1openlevel", 4}},
         1,
         false},
        {"one too many",
         "inlay-preferences 1\ncamp1openlevel=6\ngames=2147483648\n",
         {{"camp1openlevel", 6}},
         1,
         false},
        {"cut short in a key",
         "inlay-preferences 1\nbestscore=50\ncamp1openle",
         {{"bestscore", 50}},
         1,
         false},
        {"no header", "bestscore=50\n", {{"bestscore", 50}}, 0, false},
        {"unknown header", "inlay-preferences 2\nbestscore=50\n", {{"bestscore", 50}}, 1, false},
        {"later line wins", "inlay-preferences 1\nmusic=1\nmusic=0\n", {{"music", 0}}, 0, false},
        {"a NUL byte", "inlay-preferences 1\nmusic=0\nbestscore=5\0\n"s, {{"music", 0}}, 1, false},
        {"a sign", "inlay-preferences 1\nmusic=0\nbestscore=+5\nsounds=1 2\n", {{"music", 0}}, 2, false},
        {"exactly the limit", bigValid, {{"bestscore", 3}}, 0, false},
        {"many bad lines", manyBad, {{"bestscore", 8}}, 21, false},
        {"empty", "", {}, 0, false},
        {"only the header", "inlay-preferences 1\n", {}, 0, false},
        {"only blanks", " \n\t\r\n", {}, 0, false},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12), {}, 1, true},
        {"header and no valid line", "inlay-preferences 1\nbestscore=lots\n", {}, 1, true},
        {"over the limit",
         "inlay-preferences 1\nbestscore=3\n" + std::string(FilePreferenceStore::kMaxFileSize, ' '),
         {{"bestscore", 3}},
         1,
         false},
        {"over the limit without a line end",
         std::string(FilePreferenceStore::kMaxFileSize + 1, 'x'),
         {},
         1,
         true},
        {"progress given twice is the larger",
         "inlay-preferences 1\ncamp1openlevel=7\nbestscore=50\ncamp1openlevel=3\nbestscore=60\n",
         {{"camp1openlevel", 7}, {"bestscore", 60}},
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the folder outlive a case. Without this reset, earlier error lines would be
        // counted again and an earlier .corrupt copy would push the next one to another name.
        log.Clear();
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteRaw(c.bytes);
        FilePreferenceStore store(path);
        EXPECT_EQ(store.Values(), c.values);
        EXPECT_EQ(log.Errors().size(), c.errors) << (log.Errors().empty() ? "" : log.Errors().front());
        EXPECT_TRUE(store.Persistent());
        // A damaged file is moved aside as soon as the store opens, before anything is written, so
        // its old path is empty here and the copy holds its bytes.
        if (c.damaged) {
            EXPECT_FALSE(fs::exists(path));
            EXPECT_EQ(ReadRaw(path + ".corrupt"), c.bytes);
            ASSERT_FALSE(log.Errors().empty());
            EXPECT_NE(log.Errors().front().find("kept as " + path + ".corrupt"), std::string::npos)
                << log.Errors().front();
        } else {
            EXPECT_EQ(ReadRaw(path), c.bytes) << "reading changes nothing";
            EXPECT_FALSE(fs::exists(path + ".corrupt"));
        }
        // A bad line is reported as trouble even when the other values were read, so this follows
        // the number of errors and not the damaged flag.
        EXPECT_EQ(store.Trouble().kind,
                  c.errors > 0 ? PreferenceTrouble::Kind::Damaged : PreferenceTrouble::Kind::None);
        // A write keeps every value read and writes the file afresh; a file
        // with a line that could not be read is kept whole first.
        store.SetInt("language", 1);
        EXPECT_TRUE(store.Flush());
        Values expected = c.values;
        expected["language"] = 1;
        EXPECT_EQ(ReadBack(), expected);
        EXPECT_EQ(store.Values(), expected);
        // With some values readable, the copy is made by the first write and not by opening. A
        // file that read without errors gets no copy at all.
        if (c.errors > 0 && !c.damaged) {
            EXPECT_EQ(ReadRaw(path + ".corrupt"), c.bytes);
        } else if (!c.damaged) {
            EXPECT_FALSE(fs::exists(path + ".corrupt"));
        }
    }
}

TEST_F(PreferenceFileTest, EachBadLineIsNamedOnce) {
    WriteRaw("inlay-preferences 1\r\nbestscore=99999999999\r\nmusic=0\r\n= 3\r\n");
    FilePreferenceStore store(path);
    store.SetInt("sounds", 0);
    store.SetInt("sounds", 1);
    store.Flush();
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(log.Errors()[0],
              "Preference file " + path +
                  ", line 2 has no whole number from -2147483648 to 2147483647; it is ignored.");
    EXPECT_EQ(log.Errors()[1], "Preference file " + path +
                                   ", line 4 has no valid key (letters, digits and _); it is ignored.");
}

TEST_F(PreferenceFileTest, DamagedFilesAreKeptAsideWithoutOverwritingAnEarlierCopy) {
    const std::vector<std::string> damaged = {"first damage\n", "second damage\n", "third damage\n"};
    // Each round plants a new file where the last one was moved away. The name .corrupt is taken
    // by the first copy, so the next ones become .corrupt.1 and .corrupt.2.
    for (const std::string& bytes : damaged) {
        WriteRaw(bytes);
        FilePreferenceStore store(path);
        EXPECT_TRUE(store.Values().empty());
    }
    EXPECT_EQ(ReadRaw(path + ".corrupt"), damaged[0]);
    EXPECT_EQ(ReadRaw(path + ".corrupt.1"), damaged[1]);
    EXPECT_EQ(ReadRaw(path + ".corrupt.2"), damaged[2]);
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_NE(log.Errors()[2].find("kept as " + path + ".corrupt.2"), std::string::npos) << log.Errors()[2];
}

TEST_F(PreferenceFileTest, AFileDamagedWhileTheGameRunsIsKeptAsideBeforeTheWrite) {
    FilePreferenceStore store(path);
    store.SetInt("bestscore", 40);
    store.Flush();
    WriteRaw(path + ".corrupt", "an earlier copy\n");
    // The store read a good file before this, so the damage can be noticed only by reading the
    // file again as part of the next write.
    WriteRaw("garbage\n");
    store.SetInt("music", 0);
    store.Flush();
    EXPECT_EQ(ReadRaw(path + ".corrupt"), "an earlier copy\n");
    EXPECT_EQ(ReadRaw(path + ".corrupt.1"), "garbage\n");
    // The damaged file offers no values, so bestscore=40 comes from the store's memory and music=0
    // from the change being written.
    EXPECT_EQ(ReadBack(), (Values{{"bestscore", 40}, {"music", 0}}));
}

// A line that cannot be read loses nothing: before the file is first written
// again, the whole of it is kept aside as it was, once.
TEST_F(PreferenceFileTest, ALineThatCannotBeReadIsKeptInACopyBeforeTheFileIsWritten) {
    // In the first three cases the open level is on the bad line, and in the last the number is
    // missing altogether. None of them yields a stored level, so the 2 set below is written
    // although 27 can still be seen in some of the files.
    const std::pair<const char*, std::string> cases[] = {
        {"a key misspelt", "inlay-preferences 1\ncamp1open%evel=27\nbestscore=3456\n"},
        {"a letter in the number", "inlay-preferences 1\ncamp1openlevel=2w\nbestscore=3456\n"},
        {"a NUL after the number", "inlay-preferences 1\ncamp1openlevel=27\0\nbestscore=3456\n"s},
        {"cut after the key", "inlay-preferences 1\nbestscore=3456\ncamp1openlevel="},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteRaw(bytes);
        {
            FilePreferenceStore store(path);
            EXPECT_EQ(store.Trouble().kind, PreferenceTrouble::Kind::Damaged);
            store.SetInt("camp1openlevel", 2);  // level 1 won
            EXPECT_TRUE(store.Flush());
            EXPECT_EQ(ReadRaw(path + ".corrupt"), bytes);
            EXPECT_EQ(ReadBack(), (Values{{"camp1openlevel", 2}, {"bestscore", 3456}}));
            // This goes out in a second write, when the store closes. The listing after the block
            // shows that it made no second copy.
            store.SetInt("games", 1);
        }
        EXPECT_EQ(Listing(), (std::vector<std::string>{"prefs.txt", "prefs.txt.corrupt"}));
        log.Clear();
        // The rewritten file has only valid lines, so opening it again logs nothing and reports no
        // trouble.
        FilePreferenceStore again(path);
        EXPECT_TRUE(log.All().empty()) << log.All().front();
        EXPECT_EQ(again.Trouble().kind, PreferenceTrouble::Kind::None);
    }
}

// A file that grew past the read limit keeps the progress at its top: what
// fits is read, the whole file is kept aside, and the new one holds what was read.
TEST_F(PreferenceFileTest, ATenMegabyteFileKeepsTheProgressAtItsTop) {
    // The two values stand at the very top, well within the part that is read. The filler lines
    // have no equals sign, so they are not valid entries either.
    std::string bytes = "inlay-preferences 1\ncamp1openlevel=12\nbestscore=900\n";
    while (bytes.size() < (10u << 20)) bytes += std::string(99, 'z') + "\n";
    WriteRaw(bytes);
    FilePreferenceStore store(path);
    EXPECT_EQ(store.Values(), (Values{{"camp1openlevel", 12}, {"bestscore", 900}}));
    EXPECT_EQ(store.Trouble().kind, PreferenceTrouble::Kind::Damaged);
    EXPECT_TRUE(log.Has("Preference file " + path +
                        " is larger than 64 KiB; only its lines within the first 64 KiB are read."));
    store.SetInt("games", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadBack(), (Values{{"camp1openlevel", 12}, {"bestscore", 900}, {"games", 1}}));
    // Compared inside EXPECT_TRUE because a failed EXPECT_EQ would print both strings, ten
    // megabytes each.
    EXPECT_TRUE(ReadRaw(path + ".corrupt") == bytes) << "the whole file, as it was";
}

// A save while another copy holds the lock returns at once (the holder waits
// for this test, so a save that waited would never return), stays in memory,
// and lands once the lock is free; one made before quitting lands even if the
// lock is never let go.
TEST_F(PreferenceFileTest, ASaveWhileAnotherCopyHoldsTheLockLandsOnceItIsFree) {
    const std::string before = "inlay-preferences 1\ncamp1openlevel=3\n";
    WriteRaw(before);
    {
        // The holder is declared before the store, so the store is destroyed first, while the
        // holder still exists.
        testing::LockHolder other(dir);
        ASSERT_TRUE(other.Holding());
        FilePreferenceStore store(path);
        store.SetInt("camp1openlevel", 4);
        EXPECT_EQ(store.GetInt("camp1openlevel", 1), 4);
        // Gives a write that ignored the lock time to reach the file; without the pause the next
        // check could pass merely because it looked too early.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(ReadRaw(path), before) << "the write waits for the lock";
        other.Release();
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(ReadBack(), (Values{{"camp1openlevel", 4}}));
        EXPECT_TRUE(log.All().empty());
    }
    // This holder is not released before the checks. Flush must come back all the same and report
    // success, having written without the lock, and that is logged as information and not as an
    // error.
    testing::LockHolder hung(dir);
    ASSERT_TRUE(hung.Holding());
    FilePreferenceStore store(path);
    store.SetInt("camp1openlevel", 5);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadBack(), (Values{{"camp1openlevel", 5}}));
    ASSERT_EQ(log.Infos().size(), 1u);
    EXPECT_NE(log.Infos()[0].find("the preferences are written without the lock"), std::string::npos);
}

// A full disk: the refusal names its cause once, the values stay for the
// run, and the next write that can takes them all.
TEST_F(PreferenceFileTest, AWriteThatFailsSaysWhyAndIsTriedAgain) {
    WriteRaw("inlay-preferences 1\nbestscore=7\n");
    FilePreferenceStore store(path);
    // The hook is asked at the stages of a write, and a nonzero error makes that stage fail.
    // Failing at Written means the temporary file already exists, so the store also has to remove
    // it.
    store.SetFaultHook([](FilePreferenceStore::WriteStage s) {
        return FilePreferenceStore::WriteFault{.error = s == FilePreferenceStore::WriteStage::Written ? ENOSPC
                                                                                                      : 0};
    });
    store.SetInt("camp1openlevel", 6);
    EXPECT_FALSE(store.Flush());
    store.SetInt("music", 0);
    // The second failure has the same cause as the first, so it adds no line: the log below still
    // holds one error for both writes.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(ReadRaw(path), "inlay-preferences 1\nbestscore=7\n");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"prefs.txt"})) << "no temporary file is left";
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Preferences could not be written to " + path +
                                                      " (No space left on device); changes are kept for "
                                                      "this run only."}));
    const PreferenceTrouble full = store.Trouble();
    EXPECT_EQ(full.kind, PreferenceTrouble::Kind::NotSaved);
    EXPECT_EQ(full.cause, PreferenceTrouble::Cause::DiskFull);

    store.SetFaultHook(nullptr);  // room again
    // Nothing was set since the last failure. The write succeeds with the two changes still
    // pending from before, and adds the bestscore=7 that was in the file.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadBack(), (Values{{"bestscore", 7}, {"camp1openlevel", 6}, {"music", 0}}));
    EXPECT_EQ(store.Trouble().kind, PreferenceTrouble::Kind::None);
    // The serial tells one trouble from the next. Recovery sets the kind back to None but leaves
    // the serial alone, so whoever watches it does not take the recovery for a new trouble.
    EXPECT_EQ(store.Trouble().serial, full.serial) << "nothing new to tell";
    EXPECT_TRUE(log.Has("Preferences are written to " + path + " again."));
}

TEST_F(PreferenceFileTest, AWriteKilledAtAnyPointKeepsThePreviousValues) {
    using Stage = FilePreferenceStore::WriteStage;
    // A kill abandons the write at that stage, as if the process had died there. Even at Synced,
    // with the new bytes complete in the temporary file, the old file must still be the one in
    // place.
    for (Stage stage : {Stage::TempOpened, Stage::HalfWritten, Stage::Written, Stage::Synced}) {
        fs::remove(path);
        {
            FilePreferenceStore store(path);
            store.SetInt("bestscore", 10);
            store.Flush();
            // Installed after the flush of 10, so the first write completes and the hook meets
            // only the write of 20.
            store.SetFaultHook(
                [stage](Stage s) { return FilePreferenceStore::WriteFault{.kill = s == stage}; });
            // Left without a Flush: closing the store at the end of the block starts this write,
            // and the hook cuts it off.
            store.SetInt("bestscore", 20);
        }
        FilePreferenceStore reopened(path);
        EXPECT_EQ(reopened.GetInt("bestscore", 0), 10) << static_cast<int>(stage);
        EXPECT_TRUE(log.Errors().empty()) << static_cast<int>(stage);
    }
}

TEST_F(PreferenceFileTest, TemporaryFilesOfKilledWritesAreClearedWhenOld) {
    {
        FilePreferenceStore store(path);
        store.SetInt("bestscore", 10);
        store.Flush();
        store.SetFaultHook([](FilePreferenceStore::WriteStage s) {
            return FilePreferenceStore::WriteFault{.kill = s == FilePreferenceStore::WriteStage::Written};
        });
        store.SetInt("bestscore", 20);
        store.Flush();
        store.SetInt("bestscore", 30);
        store.Flush();
    }
    std::vector<std::string> names = Listing();
    // The two killed writes left a file each, so a later write does not take over the name of an
    // earlier one.
    ASSERT_EQ(names.size(), 3u);  // prefs.txt and two temporary files
    // One of them is old: its copy of the game was killed long ago.
    const fs::path old = dir / names[0];
    ASSERT_NE(names[0].find(".prefs.txt.tmp-"), std::string::npos) << names[0];
    // The file's age is judged by its modification time, so moving that back one hour is enough to
    // make it look abandoned. The next store to open on the path removes it.
    fs::last_write_time(old, fs::last_write_time(old) - std::chrono::hours(1));
    FilePreferenceStore again(path);
    EXPECT_EQ(again.GetInt("bestscore", 0), 10);
    EXPECT_FALSE(fs::exists(old));
    // What remains is prefs.txt and the temporary file that was written a moment ago.
    EXPECT_EQ(Listing().size(), 2u) << "a young one may be another copy's write in progress";
}

// ----- Paths that are not a usable regular file -----

// Runs `body` as an unprivileged user when the tests run as root (in a child
// process; its exit code is the result), else directly.
int AsUnprivileged(const std::function<int()>& body) {
    // Permission bits do not stop root, so a test that relies on them would prove nothing if its
    // body ran as root.
    if (::geteuid() != 0) return body();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The order matters: once the user id is given up, the process may no longer change its
        // groups. The child leaves through _exit, so it runs neither the fixture's cleanup nor the
        // rest of the tests; 99 means that the privileges could not be dropped.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and gives 98, which is none of the codes the
    // bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

// A store on a path that cannot be used: one error line, defaults in memory,
// Settings opened twice (two writes of each volume) never throw, and nothing
// on disk changes.
void ExpectUnusable(const std::string& p, LogCapture& log, const std::string& phrase) {
    log.Clear();
    // Held by pointer so that the construction can stand inside the no-throw check and the store
    // still be used after it.
    std::unique_ptr<FilePreferenceStore> store;
    ASSERT_NO_THROW(store = std::make_unique<FilePreferenceStore>(p));
    EXPECT_FALSE(store->Persistent());
    EXPECT_TRUE(store->Values().empty());
    // The second round sets music_volume to 60 + 1 = 61, the value expected below, so a later set
    // still replaces an earlier one when nothing can be stored.
    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_THROW(store->SetInt("sound_volume", 50));
        ASSERT_NO_THROW(store->SetInt("music_volume", 60 + i));
    }
    EXPECT_EQ(store->GetInt("music_volume", 100), 61) << "kept for the run";
    // One opening and four sets give a single error line, and that line must name both the cause
    // and the consequence.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(phrase), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("kept for this run only"), std::string::npos) << log.Errors()[0];
}

TEST_F(PreferenceFileTest, ADirectoryIsLeftWhereItIsWithItsContents) {
    fs::create_directories(path);
    WriteRaw(path + "/inside.txt", "mine\n");
    ExpectUnusable(path, log, "is not a regular file");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"prefs.txt/", "prefs.txt/inside.txt"}));
    EXPECT_EQ(ReadRaw(path + "/inside.txt"), "mine\n");
}

TEST_F(PreferenceFileTest, AFifoIsNeitherWaitedOnNorRenamed) {
    // Opening a FIFO for reading normally waits for a writer. There is none here, so a store that
    // simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    ExpectUnusable(path, log, "is not a regular file");
    EXPECT_TRUE(fs::is_fifo(path));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"prefs.txt"}));
}

TEST_F(PreferenceFileTest, DeviceNodesAreNeverReadNorRenamed) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    // The same devices as /dev/null and /dev/full, made here in the test's folder.
    for (dev_t device : {::makedev(1, 3), ::makedev(1, 7)}) {
        // Clears the node of the previous round, as mknod fails on a name that exists.
        fs::remove(path);
        ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, device), 0);
        ExpectUnusable(path, log, "is not a regular file");
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
        // The type alone would not show that this is still the same node; the device number must
        // match as well.
        EXPECT_EQ(st.st_rdev, device);
        EXPECT_EQ(Listing(), (std::vector<std::string>{"prefs.txt"}));
    }
}

TEST_F(PreferenceFileTest, ASymlinkToADirectoryOrAFifoIsNotFollowedIntoARename) {
    fs::create_directories(dir / "real");
    fs::create_symlink("real", path);
    // The link resolves to a folder, which is not a regular file. The link itself has to remain,
    // as does the folder behind it.
    ExpectUnusable(path, log, "is not a regular file");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"prefs.txt", "real/"}));
}

TEST_F(PreferenceFileTest, PathsThatCannotBeReachedNeverThrow) {
    // A symlink loop above the file, a loop at the file, a name too long, a file as a folder.
    fs::create_symlink("loop_b", dir / "loop_a");
    fs::create_symlink("loop_a", dir / "loop_b");
    WriteRaw((dir / "plain").string(), "x");
    // Apart from the path, each entry holds part of the system's own error text. The long name has
    // 300 + 4 = 304 characters, more than the 255 that Linux file systems commonly allow.
    const std::vector<std::pair<std::string, std::string>> paths = {
        {(dir / "loop_a" / "prefs.txt").string(), "symbolic links"},
        {(dir / "loop_a").string(), "symbolic links"},
        {(dir / (std::string(300, 'n') + ".txt")).string(), "too long"},
        {(dir / "plain" / "prefs.txt").string(), "Not a directory"},
    };
    const std::vector<std::string> before = Listing();
    for (const auto& [p, phrase] : paths) {
        SCOPED_TRACE(p.substr(0, 120));
        ExpectUnusable(p, log, phrase);
    }
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(ReadRaw((dir / "plain").string()), "x");
}

TEST_F(PreferenceFileTest, AFileUnreadableForPermissionsIsNeitherMovedNorReplaced) {
    WriteRaw("inlay-preferences 1\ncamp1openlevel=15\n");
    ::chmod(path.c_str(), 0600);
    ::chmod(dir.c_str(), 0777);  // the child may write here: the file alone is closed to it
    // Without root the body runs as the file's owner, who could read mode 0600, so every
    // permission is removed. With root the file stays at 0600 and belongs to root, which already
    // shuts out the child.
    if (::geteuid() != 0) ::chmod(path.c_str(), 0000);
    const int result = AsUnprivileged([&] {
        // The body may run in a forked child, whose failed expectations would not reach the
        // parent. It therefore captures its own log and returns a different number for each check
        // that fails.
        LogCapture childLog;
        FilePreferenceStore store(path);
        store.SetInt("camp1openlevel", 2);
        store.SetInt("bestscore", 5);
        if (store.Persistent() || !store.Values().count("bestscore")) return 1;
        if (childLog.Errors().size() != 1) return 2;
        if (childLog.Errors()[0].find("cannot be read") == std::string::npos) return 3;
        return 0;
    });
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(result, 0);
    // The child could have renamed or replaced the file, since the folder is open to it. The
    // stored level 15 is still there, so the store held back from both.
    EXPECT_EQ(ReadRaw(path), "inlay-preferences 1\ncamp1openlevel=15\n");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"prefs.txt"}));
}

TEST_F(PreferenceFileTest, AFolderWithoutSearchPermissionNeverThrows) {
    // The file is planted before the folder loses its search permission. With mode 0600 the owner
    // may list the names in it but cannot reach the file behind one.
    fs::create_directories(dir / "closed");
    WriteRaw((dir / "closed" / "prefs.txt").string(), "inlay-preferences 1\nbestscore=9\n");
    ::chmod((dir / "closed").c_str(), 0600);
    const int result = AsUnprivileged([&] {
        LogCapture childLog;
        FilePreferenceStore store((dir / "closed" / "prefs.txt").string());
        for (int i = 0; i < 2; ++i) store.SetInt("sound_volume", 40);
        if (store.Persistent()) return 1;
        return childLog.Errors().size() == 1 ? 0 : 2;
    });
    ::chmod((dir / "closed").c_str(), 0700);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadRaw((dir / "closed" / "prefs.txt").string()), "inlay-preferences 1\nbestscore=9\n");
}

TEST_F(PreferenceFileTest, AReadOnlyFileIsReadAndLeftAsItIs) {
    WriteRaw("inlay-preferences 1\nbestscore=9\n");
    ::chmod(path.c_str(), 0444);
    FilePreferenceStore store(path);
    EXPECT_EQ(store.GetInt("bestscore", 0), 9);
    // Replacing a file by renaming needs permission on its folder alone, so the 0444 mode would
    // not prevent it. The store has to respect the mode itself, and the new value lives in memory.
    store.SetInt("bestscore", 10);
    EXPECT_EQ(store.GetInt("bestscore", 0), 10);
    EXPECT_EQ(ReadRaw(path), "inlay-preferences 1\nbestscore=9\n");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("read-only"), std::string::npos);
}

// ----- Writing -----

TEST_F(PreferenceFileTest, APlantedTemporarySymlinkIsNeverFollowed) {
    const std::string victim = (dir / "victim.txt").string();
    WriteRaw(victim, "precious\n");
    // The old fixed name and names of the new pattern, all pointing at the victim.
    fs::create_symlink(victim, path + ".tmp");
    // The names cover this process id with the numbers 0 to 49, well beyond the five writes below.
    // A write that followed one of these links would destroy the victim's text.
    for (int i = 0; i < 50; ++i) {
        fs::create_symlink(victim,
                           dir / (".prefs.txt.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(i)));
    }
    FilePreferenceStore store(path);
    for (int i = 0; i < 5; ++i) {
        store.SetInt("bestscore", 100 + i);
        store.Flush();
    }
    EXPECT_EQ(ReadRaw(victim), "precious\n");
    EXPECT_TRUE(fs::is_symlink(path + ".tmp"));
    // Also rules out that a planted link was renamed into place: the file must be a real one
    // holding the last value, 100 + 4.
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(ReadBack(), (Values{{"bestscore", 104}}));
}

TEST_F(PreferenceFileTest, ASymlinkedFileStaysASymlinkToTheUpdatedFile) {
    fs::create_directories(dir / "real");
    const std::string real = (dir / "real" / "actual.txt").string();
    WriteRaw(real, "inlay-preferences 1\nbestscore=3\n");
    ::chmod(real.c_str(), 0600);
    fs::create_symlink("real/actual.txt", path);  // relative, as a user would make it
    FilePreferenceStore store(path);
    // The relative target counts from the folder of the link, not from the working directory.
    // Reading 3 shows that the store resolved it that way.
    EXPECT_EQ(store.GetInt("bestscore", 0), 3);
    store.SetInt("bestscore", 4);
    store.Flush();
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), "real/actual.txt");
    EXPECT_EQ(ReadRaw(real), "inlay-preferences 1\nbestscore=4\n");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << "the file keeps its permissions";
    // Neither the link's folder nor the target's keeps a temporary file.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"prefs.txt", "real/", "real/actual.txt"}));
}

TEST_F(PreferenceFileTest, ADanglingSymlinkGetsItsFile) {
    // Both the file and its folder later/ are missing. Opening treats that as a file not yet made,
    // without an error, and the first write creates the folder as well.
    fs::create_symlink("later/actual.txt", path);
    FilePreferenceStore store(path);
    EXPECT_TRUE(log.Errors().empty());
    store.SetInt("music", 0);
    store.Flush();
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(ReadRaw((dir / "later" / "actual.txt").string()), "inlay-preferences 1\nmusic=0\n");
}

TEST_F(PreferenceFileTest, TheFolderIsMadeWhenMissing) {
    // Two levels of folders are missing here, so making just the last one would not be enough.
    const std::string deep = (dir / "a" / "b" / "prefs.txt").string();
    FilePreferenceStore store(deep);
    store.SetInt("games", 1);
    store.Flush();
    EXPECT_EQ(ReadRaw(deep), "inlay-preferences 1\ngames=1\n");
    EXPECT_TRUE(log.Errors().empty());
}

// ----- Two copies of the game on one file -----

TEST_F(PreferenceFileTest, TwoCopiesKeepEachOthersProgress) {
    WriteRaw("inlay-preferences 1\ncamp1openlevel=3\nmusic=1\n");
    // Both stores read the file before either writes. From here on b's picture of it is out of
    // date, and its write has to read the file again to find a's changes.
    FilePreferenceStore a(path);
    FilePreferenceStore b(path);
    a.SetInt("camp1openlevel", 15);
    a.SetInt("music", 0);
    a.Flush();
    b.SetInt("bestscore", 1067);  // b still holds open level 3 and music on
    b.Flush();
    // b changed bestscore alone, so that comes from b, while the open level 15 and music 0 come
    // from the file as a left it.
    EXPECT_EQ(ReadBack(), (Values{{"camp1openlevel", 15}, {"bestscore", 1067}, {"music", 0}}));
    EXPECT_EQ(b.GetInt("camp1openlevel", 1), 15) << "b's values are refreshed by its write";
    EXPECT_EQ(b.GetInt("music", 1), 0);

    // b, still on level 4 of its own run, opens level 5: the file keeps 15.
    b.SetInt("camp1openlevel", 5);
    b.Flush();
    // a's best score of its own run is lower than b's.
    a.SetInt("bestscore", 700);
    a.Flush();
    EXPECT_EQ(ReadBack(), (Values{{"camp1openlevel", 15}, {"bestscore", 1067}, {"music", 0}}));
    // The set of 700 lost to the file's 1067, and the write brought the larger value back into a's
    // memory.
    EXPECT_EQ(a.GetInt("bestscore", 0), 1067);
    // A key that only grows still goes up.
    a.SetInt("bestscore", 2000);
    a.Flush();
    EXPECT_EQ(ReadBack()["bestscore"], 2000);
    // Any other key takes the value being set, up or down.
    b.SetInt("music", 1);
    b.Flush();
    EXPECT_EQ(ReadBack()["music"], 1);
    EXPECT_TRUE(log.Errors().empty());
}

// Two copies of the game, each leaving its window somewhere: the file holds
// the whole place of the one that wrote last, never one's position with the
// other's size, and a copy that writes something else (a headless run, which
// has no window) keeps the stored place.
TEST_F(PreferenceFileTest, TwoCopiesLeaveTheWholeWindowPlaceOfTheLastToWrite) {
    const WindowPlacement first{{100, 80, 400, 700}, false};
    const WindowPlacement second{{900, 40, 540, 960}, true};
    FilePreferenceStore a(path);
    FilePreferenceStore b(path);
    StoreWindowPlacement(a, first);
    a.Flush();
    b.SetInt(PrefKeys::kMusic, 0);
    b.Flush();
    FilePreferenceStore reader(path);
    // b wrote only the music switch, so the window values that a stored must have come through its
    // merge whole.
    EXPECT_EQ(LoadWindowPlacement(reader), first);

    StoreWindowPlacement(b, second);
    b.Flush();
    // a moves its window back to where it was: the same position, yet all of it is written again.
    StoreWindowPlacement(a, first);
    // a's memory still holds the numbers of its first place. A store that skipped values equal to
    // those in memory would leave b's place in the file.
    a.Flush();
    Values stored = ReadBack();
    // A fresh store is opened for the check, because a and b would answer from their own memory.
    EXPECT_EQ(LoadWindowPlacement(FilePreferenceStore(path)), first);
    EXPECT_EQ(stored[PrefKeys::kMusic], 0);

    StoreWindowPlacement(b, second);
    b.Flush();
    EXPECT_EQ(LoadWindowPlacement(FilePreferenceStore(path)), second);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(PreferenceMerge, TheKeyBeingSetTheFileAndTheKeysThatOnlyGrow) {
    // The set of protected keys is passed in, so the merge can be tested apart from the real key
    // table. In these cases games is an ordinary key and may go down.
    const std::set<std::string> grow = {"camp1openlevel", "bestscore"};
    struct Case {
        const char* name;
        Values memory, stored;
        std::string key;
        int value;
        Values merged;
    };
    // The result starts from the file, gains the keys known only to memory, and then takes the key
    // being set. A protected key takes the larger value: 4 in memory and 15 in the file give 15.
    // When it is the key being set, it is measured against the file and not against memory, so
    // with no file a set of 2 replaces a remembered 3.
    const Case cases[] = {
        {"other keys take the file's value",
         {{"music", 1}, {"games", 3}},
         {{"music", 0}, {"games", 7}},
         "sounds",
         0,
         {{"music", 0}, {"games", 7}, {"sounds", 0}}},
        {"the key set takes its value", {{"games", 3}}, {{"games", 7}}, "games", 0, {{"games", 0}}},
        {"a key only this copy knows is kept",
         {{"language", 1}},
         {},
         "music",
         0,
         {{"language", 1}, {"music", 0}}},
        {"progress is the larger",
         {{"camp1openlevel", 4}, {"bestscore", 900}},
         {{"camp1openlevel", 15}, {"bestscore", 50}},
         "music",
         0,
         {{"camp1openlevel", 15}, {"bestscore", 900}, {"music", 0}}},
        {"progress being set is the larger",
         {},
         {{"camp1openlevel", 15}},
         "camp1openlevel",
         5,
         {{"camp1openlevel", 15}}},
        {"progress being set goes up", {}, {{"bestscore", 15}}, "bestscore", 16, {{"bestscore", 16}}},
        {"no file", {{"bestscore", 3}}, {}, "bestscore", 2, {{"bestscore", 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MergePreferences(c.memory, c.stored, c.key, c.value, grow), c.merged) << c.name;
    }
}

// One write takes every change made since the last: each takes its value, and
// progress still never goes below the file's.
TEST(PreferenceMerge, SeveralChangesAtOnce) {
    const std::set<std::string> grow = {"camp1openlevel", "bestscore"};
    const Values memory = {{"camp1openlevel", 5}, {"music", 1}, {"language", 1}};
    const Values stored = {{"camp1openlevel", 9}, {"music", 0}, {"games", 2}, {"language", 0}};
    // The open level 5 yields to the file's 9, and music 1 replaces the file's 0. Language differs
    // as well but was not changed by this copy, so the file's 0 wins over the 1 in memory.
    const Values changes = {{"camp1openlevel", 5}, {"music", 1}};
    EXPECT_EQ(MergePreferences(memory, stored, changes, grow),
              (Values{{"camp1openlevel", 9}, {"music", 1}, {"games", 2}, {"language", 0}}));
}

TEST(PreferenceMerge, TheKeysThatOnlyGrowAreTheGamesProgress) {
    // Compares the whole set, so a key that gains or loses its protection fails here until this
    // list is changed with it.
    EXPECT_EQ(GrowOnlyPreferenceKeys(),
              (std::set<std::string>{PrefKeys::kOpenLevel, PrefKeys::kBestScore, PrefKeys::kDailyBest,
                                     PrefKeys::kDailyStreak, PrefKeys::kGamesTotal, PrefKeys::kTilesCompleted,
                                     PrefKeys::kPlaySeconds}));
}

// What the key table flags is what the store keeps from going down: a copy
// of the game that writes a lower value after another's.
TEST_F(PreferenceFileTest, TheKeyTablesFlagsAreWhatTheStoreProtects) {
    std::set<std::string> names;
    for (const PreferenceKey& key : PrefKeys::kAll) {
        EXPECT_TRUE(ValidPreferenceKey(key.name)) << key.name;
        EXPECT_TRUE(names.insert(key.name).second) << key.name << " is in the table twice";
        // Both stores open before the first write, so the second does not know of the 10 when it
        // sets 5. Only the merge during its write can protect the larger value.
        FilePreferenceStore first(path), second(path);
        first.SetInt(key.name, 10);
        first.Flush();
        second.SetInt(key.name, 5);
        second.Flush();
        // A protected key gives the larger of 10 and 5, another key the 5 written last. The
        // default of -1 would show that the key was not stored at all.
        EXPECT_EQ(FilePreferenceStore(path).GetInt(key.name, -1), key.growOnly ? 10 : 5) << key.name;
    }
}

TEST(PreferenceValue, WholeNumbersThatFit32Bits) {
    // Blanks around the number are accepted, blanks within it are not, and a minus is the only
    // sign allowed. Both ends of the range are tried with the first number beyond them, and the
    // twenty nines would not fit 64 bits either.
    const std::pair<const char*, bool> cases[] = {
        {"0", true},           {"-0", true},          {" 12 ", true},         {"2147483647", true},
        {"-2147483648", true}, {"2147483648", false}, {"-2147483649", false}, {"99999999999999999999", false},
        {"", false},           {"-", false},          {"+5", false},          {"5x", false},
        {"1 2", false},        {"0x10", false},       {"1e3", false},         {"\t7\t", true},
    };
    for (const auto& [text, ok] : cases) {
        int v = 0;
        EXPECT_EQ(ParsePreferenceValue(text, v), ok) << text;
    }
}

// ----- The game on top of the store -----

// When progress is not kept the menu says so in a small line, in the
// player's language, once for each new trouble; the error log has the store's
// own message.
TEST_F(PreferenceFileTest, TheMenuTellsThePlayerOnceWhenProgressIsNotKept) {
    struct Case {
        const char* name;
        std::string file;
        bool fullDisk;
        std::string line;
    };
    const Case cases[] = {
        {"a full disk", "inlay-preferences 1\nlanguage=0\n", true,
         "Progress cannot be saved: the disk is full"},
        {"a full disk, in Russian", "inlay-preferences 1\nlanguage=1\n", true,
         "Прогресс не сохраняется: диск заполнен"},
        {"a damaged line", "inlay-preferences 1\nlanguage=0\nbestscore=12x\n", false,
         "Saved progress was damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene, the static GameConfig values and the log outlast a case, so they are reset
        // before the next game is built.
        scene().DestroyAll();
        GameConfig::ResetToDefaults();
        log.Clear();
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteRaw(c.file);
        auto owned = std::make_unique<FilePreferenceStore>(path);
        // The engine takes ownership below. This plain pointer stays usable for the rest of the
        // case, until the next one hands the engine another store.
        FilePreferenceStore* store = owned.get();
        if (c.fullDisk) {
            // Set before the game gets the store, so no write of the game can succeed first.
            store->SetFaultHook([](FilePreferenceStore::WriteStage s) {
                return FilePreferenceStore::WriteFault{
                    .error = s == FilePreferenceStore::WriteStage::Written ? ENOSPC : 0};
            });
        }
        engine().SetPrefs(std::move(owned));
        GameBeh* game = scene().Get<GameBeh>(content::BuildGameScene({}).game);
        host.RunFrames(11);
        ASSERT_EQ(game->GetState(), GameState::Menu);
        // Looks through the game's screen objects for a text that equals the line exactly. Objects
        // without a text component give null and are passed over.
        auto menuShows = [&](const std::string& line) {
            for (ObjectRef ref : testing::GameKit::ScreenObjects(*game)) {
                if (auto* text = scene().Get<Text2DBeh>(ref); text && text->GetShownText() == line)
                    return true;
            }
            return false;
        };
        if (c.fullDisk) {
            // A full disk comes to light at the first write, so the menu has nothing to tell yet.
            // A damaged file is known from loading, so that case goes straight to the check below.
            EXPECT_FALSE(menuShows(c.line));
            game->PressButton(ButtonType::Music);  // switched and stored at once
            // Waits until the write has been tried and has failed; the frame after it gives the
            // menu its chance to show the line.
            store->Flush();
            host.RunFrame();
            EXPECT_NE(log.Errors().back().find("(No space left on device)"), std::string::npos);
        }
        EXPECT_TRUE(menuShows(c.line));
        // Leaving the menu for the settings and coming back must not bring the line up again for
        // the same trouble.
        game->SettingsButton();
        game->ExitSettingsButton();
        host.RunFrame();
        EXPECT_EQ(game->GetState(), GameState::Menu);
        EXPECT_FALSE(menuShows(c.line)) << "told once";
    }
    scene().DestroyAll();
}

class StoredPreferencesTest : public testing::SceneTest {
  protected:
    // The values are in the store, and the store in the engine, before the scene is built, so the
    // game finds them when it starts. The 11 frames then take it to the menu. A memory store keeps
    // these tests off the disk.
    void StartWith(std::map<std::string, int> values) {
        auto store = std::make_unique<MemoryPreferenceStore>();
        for (auto& [k, v] : values) store->SetInt(k, v);
        engine().SetPrefs(std::move(store));
        auto refs = content::BuildGameScene({});
        game = scene().Get<GameBeh>(refs.game);
        host.RunFrames(11);
    }
    // Null until StartWith has run. The scene owns the object, so it is not deleted here.
    GameBeh* game = nullptr;
};

TEST_F(StoredPreferencesTest, NoStoredValuesGiveTheDefaults) {
    StartWith({});
    EXPECT_EQ(game->GetState(), GameState::Menu);
    EXPECT_EQ(GameConfig::openLevel, 1);
    EXPECT_EQ(GameConfig::bestScore, 0);
    EXPECT_EQ(GameConfig::gamesPlayed, 0);
}

TEST_F(StoredPreferencesTest, OutOfRangeProgressIsClampedWithOneLineAndTheMenuIsReached) {
    // The level comes down from 99 to 40 and the score goes up from -5 to 0, while the valid 3
    // passes unchanged. Each correction is logged exactly once.
    StartWith({{"camp1openlevel", 99}, {"bestscore", -5}, {"games", 3}});
    EXPECT_EQ(game->GetState(), GameState::Menu);
    EXPECT_EQ(GameConfig::openLevel, 40);
    EXPECT_EQ(GameConfig::bestScore, 0);
    EXPECT_EQ(GameConfig::gamesPlayed, 3);
    EXPECT_EQ(log.InfoCount("Stored open level 99 is out of range; using 40."), 1);
    EXPECT_EQ(log.InfoCount("Stored best score -5 is out of range; using 0."), 1);
}

TEST_F(StoredPreferencesTest, OpenLevelBelowOneMeansLevelOne) {
    // A level below the range is raised to the first one and not kept as it is or made 0.
    StartWith({{"camp1openlevel", -3}});
    EXPECT_EQ(GameConfig::openLevel, 1);
}

TEST_F(StoredPreferencesTest, TheGamesCounterStopsAtTheLargestInt) {
    // Adding one to the largest int would overflow, which is undefined for signed numbers, so the
    // counter stays where it is. From INT_MAX - 1 it must still take its last step.
    StartWith({{"games", INT_MAX}});
    EXPECT_EQ(GameConfig::gamesPlayed, INT_MAX);
    GameConfig::CountGamePlayed();
    EXPECT_EQ(GameConfig::gamesPlayed, INT_MAX);
    GameConfig::gamesPlayed = INT_MAX - 1;
    GameConfig::CountGamePlayed();
    EXPECT_EQ(GameConfig::gamesPlayed, INT_MAX);
}

}  // namespace
}  // namespace inlay
