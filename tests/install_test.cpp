// The program as a desktop installs it: where it finds its pack, what --version says, the
// manual against --help, and the icon the art generator draws for the menus.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ShellRun.h"
#include "app/CommandLine.h"
#include "app/PackLocation.h"
#include "artgen/icon.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class TempDir {
  public:
    TempDir() {
        path_ = fs::temp_directory_path() / ("inlay_install_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using testing::Shell;

void MakePack(const fs::path& dir) {
    WriteText(dir / "manifest.txt", "inlay-pack 1\n");
}

TEST(PackLocation, TheInstalledPackComesFirstThenTheVariableThenTheBuildFolder) {
    TempDir tmp;
    const fs::path prefix = tmp.path() / "usr", env = tmp.path() / "env", build = tmp.path() / "build";
    const fs::path games = prefix / "games";
    struct Case {
        const char* label;
        bool installed, envPack, buildPack, envSet;
        fs::path programDir, expected;
    };
    const Case cases[] = {
        {"installed, variable set too", true, true, false, true, games, prefix / "share/inlay"},
        {"installed, no variable", true, false, false, false, games, prefix / "share/inlay"},
        {"not installed: the variable", false, true, true, true, games, env},
        {"build folder: the variable first", false, true, true, true, build, env},
        {"build folder, no variable", false, false, true, false, build, build / "assets"},
        {"the variable names no pack", false, false, true, true, build, build / "assets"},
        // Nothing anywhere: the loader's message names the variable's folder, or else
        // where an installed program's pack belongs.
        {"no pack, variable set", false, false, false, true, games, env},
        {"no pack at all", false, false, false, false, games, prefix / "share/inlay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(prefix);
        fs::remove_all(env);
        fs::remove_all(build);
        fs::create_directories(c.programDir);
        if (c.installed) MakePack(prefix / "share/inlay");
        if (c.envPack) MakePack(env);
        if (c.buildPack) MakePack(build / "assets");
        EXPECT_EQ(FindPack(c.programDir, c.envSet ? env.c_str() : nullptr), c.expected.string());
    }
}

// A variable that names no pack is told on standard error, with the pack the
// game shows instead; a manifest that is a FIFO is never waited on.
TEST(PackLocation, AWrongPackVariableIsNamedWithThePackUsed) {
    TempDir tmp;
    const fs::path pack = fs::path(INLAY_BINARY).parent_path() / "assets";
    fs::create_directories(tmp.path() / "folder" / "manifest.txt");
    fs::create_directories(tmp.path() / "fifo");
    ASSERT_EQ(::mkfifo((tmp.path() / "fifo" / "manifest.txt").c_str(), 0644), 0);
    fs::create_directories(tmp.path() / "empty");
    const std::pair<const char*, const char*> cases[] = {
        {"missing", "it does not exist"},
        {"folder", "its manifest.txt is a folder"},
        {"fifo", "its manifest.txt is a FIFO"},
        {"empty", "it holds no manifest.txt"},
    };
    for (const auto& [name, problem] : cases) {
        SCOPED_TRACE(name);
        const fs::path env = tmp.path() / name;
        int code = -1;
        const std::string err = Shell("INLAY_ASSETS=" + env.string() + " timeout 20 " +
                                          std::string(INLAY_BINARY) + " --headless --frames 12 --prefs " +
                                          (tmp.path() / "prefs.txt").string() + " 2>&1 >/dev/null",
                                      &code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(err, "inlay: INLAY_ASSETS names " + env.string() + ", but " + problem + "; the pack in " +
                           pack.string() + " is used.\n");
    }
}

TEST(PackLocation, TheBuildFoldersProgramShowsTheBuildFoldersPack) {
    TempDir tmp;
    const std::string trace =
        Shell("cd " + tmp.path().string() + " && env -u INLAY_ASSETS " + std::string(INLAY_BINARY) +
              " --headless --frames 12 --trace --prefs " + (tmp.path() / "prefs.txt").string());
    const fs::path pack = fs::path(INLAY_BINARY).parent_path() / "assets";
    EXPECT_NE(trace.find("event=pack dir=" + pack.string() + "\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("event=game_state from=Starting to=Menu"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("event=error"), std::string::npos) << trace;
}

// The revision a header written by the revision script defines.
std::string RevisionIn(const fs::path& header) {
    const std::string text = ReadText(header);
    const std::string key = "#define INLAY_REVISION \"";
    const size_t at = text.find(key);
    if (at == std::string::npos) return "(no revision in '" + text + "')";
    return text.substr(at + key.size(), text.find('"', at + key.size()) - at - key.size());
}

// The revision script as the build runs it, on `sourceDir`; the revision it wrote.
std::string RevisionOf(const fs::path& sourceDir, const fs::path& header, const std::string& env = "") {
    int code = -1;
    Shell(env + " " + std::string(INLAY_CMAKE) + " -DSOURCE_DIR=" + sourceDir.string() +
              " -DOUTPUT=" + header.string() + " -P " + INLAY_SOURCE_DIR + "/cmake/Revision.cmake",
          &code);
    EXPECT_EQ(code, 0);
    return RevisionIn(header);
}

// The revision the build read when it made the program, as the program says it.
TEST(Version, NamesTheVersionAndTheRevisionTheProgramWasBuiltFrom) {
    const std::string revision = RevisionIn(INLAY_REVISION_HEADER);
    EXPECT_FALSE(revision.empty());
    int code = -1;
    EXPECT_EQ(Shell(std::string(INLAY_BINARY) + " --version", &code),
              "inlay " + std::string(INLAY_PROJECT_VERSION) + " (revision " + revision + ")\n");
    EXPECT_EQ(code, 0);
}

// A source tree without its own git checkout (a tarball, a copy) says "unknown", even inside
// someone else's repository; a checkout names its commit, marked when it has changes.
TEST(Version, TheRevisionIsUnknownOutsideACheckoutOfTheSource) {
    if (Shell("command -v git").empty()) GTEST_SKIP() << "git is not installed";
    TempDir tmp;
    const fs::path repo = tmp.path() / "repo", copy = tmp.path() / "copy";
    fs::create_directories(copy);
    WriteText(repo / "nested" / "CMakeLists.txt", "\n");
    const std::string git = "git -C " + repo.string() + " -c user.name=t -c user.email=t@example.org ";
    int code = -1;
    Shell(git + "init -q && " + git + "add -A && " + git + "commit -q -m t", &code);
    ASSERT_EQ(code, 0);
    std::string head = Shell(git + "rev-parse --short HEAD");
    head.erase(head.find_last_not_of('\n') + 1);
    // No repository above the copy is looked at.
    const std::string ceiling = "GIT_CEILING_DIRECTORIES=" + tmp.path().string();
    EXPECT_EQ(RevisionOf(copy, tmp.path() / "a.h", ceiling), "unknown");
    EXPECT_EQ(RevisionOf(repo / "nested", tmp.path() / "b.h"), "unknown");
    EXPECT_EQ(RevisionOf(repo, tmp.path() / "c.h"), head);
    WriteText(repo / "nested" / "CMakeLists.txt", "# changed\n");
    EXPECT_EQ(RevisionOf(repo, tmp.path() / "d.h"), head + "-dirty");
}

// The text of one man-page macro line as it reads: ".BI \-\-frames " N"" is "--frames N".
std::string ManLineText(const std::string& line) {
    std::istringstream in(line);
    std::string macro;
    in >> macro;
    std::vector<std::string> args;
    std::string arg;
    char c;
    while (in >> std::ws && in.get(c)) {
        arg.clear();
        if (c == '"') {
            while (in.get(c) && c != '"') arg += c;
        } else {
            arg += c;
            while (in.get(c) && c != ' ') arg += c;
        }
        args.push_back(arg);
    }
    // .B and .I join their words with spaces; .BR, .BI and the like alternate fonts, joined.
    const std::string glue = macro.size() == 2 ? " " : "";
    std::string text;
    for (size_t i = 0; i < args.size(); ++i) text += (i ? glue : "") + args[i];
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\\-") == 0) ++i;
        plain += text[i];
    }
    return plain;
}

// The heading of every entry of the manual's OPTIONS section.
std::set<std::string> ManualOptions(const std::string& manual) {
    std::set<std::string> options;
    std::istringstream in(manual);
    std::string line;
    bool inOptions = false, heading = false;
    while (std::getline(in, line)) {
        if (line.rfind(".SH", 0) == 0) inOptions = line == ".SH OPTIONS";
        if (!inOptions) continue;
        if (heading) options.insert(ManLineText(line));
        heading = line == ".TP";
    }
    return options;
}

// The option column of --help, the text before the descriptions' column:
// "  --frames N            quit after N frames" gives "--frames N".
std::set<std::string> HelpOptions(const std::string& help) {
    constexpr size_t kDescriptionColumn = 24;
    std::set<std::string> options;
    std::istringstream in(help);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("  --", 0) != 0) continue;
        std::string column = line.substr(2, kDescriptionColumn - 2);
        column.erase(column.find_last_not_of(' ') + 1);
        options.insert(column);
    }
    return options;
}

TEST(Manual, ListsTheOptionsOfHelpWithTheirValues) {
    const std::string manual = ReadText(std::string(INLAY_SOURCE_DIR) + "/dist/inlay.6.in");
    ASSERT_FALSE(manual.empty());
    const std::set<std::string> inHelp = HelpOptions(CommandLineHelp());
    EXPECT_TRUE(inHelp.count("--frames N") && inHelp.count("--autoplay[=S]") &&
                inHelp.count("--ads house|none|fail") && inHelp.count("--help, --version"));
    EXPECT_EQ(ManualOptions(manual), inHelp);
}

// The build folder installed under `prefix`: the whole tree, or one component of it.
void InstallInto(const fs::path& prefix, const std::string& component = "") {
    int code = -1;
    const std::string out =
        Shell(std::string(INLAY_CMAKE) + " --install " + INLAY_BUILD_DIR + " --prefix " + prefix.string() +
                  (component.empty() ? "" : " --component " + component) + " 2>&1",
              &code);
    ASSERT_EQ(code, 0) << out;
}

// Whether the program holds its symbols or the compiler's notes, which a stripped one has not.
bool HasSymbolsOrNotes(const fs::path& program) {
    const std::string sections = Shell("readelf -S --wide " + program.string());
    return sections.find(" .symtab ") != std::string::npos ||
           sections.find(" .comment ") != std::string::npos;
}

// The menu entry, the software centre's file and the icon find one another by one lower-case
// id; the licence and the history travel with the program, stripped of its symbols.
TEST(InstallTree, TheMenuEntryMetadataAndIconShareOneIdBesideTheLicence) {
    TempDir tmp;
    const fs::path prefix = tmp.path() / "usr";
    InstallInto(prefix);
    const std::string id = INLAY_APP_ID;
    EXPECT_EQ(id.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << id;

    const std::string desktop = ReadText(prefix / "share/applications" / (id + ".desktop"));
    EXPECT_NE(desktop.find("\nIcon=" + id + "\n"), std::string::npos) << desktop;
    for (int size : artgen::kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor" / folder / "apps" / (id + ".png"))) << folder;
    }
    const std::string metainfo = ReadText(prefix / "share/metainfo" / (id + ".metainfo.xml"));
    for (const std::string& part :
         {"<id>" + id + "</id>", "<launchable type=\"desktop-id\">" + id + ".desktop</launchable>",
          std::string("<provides><binary>inlay</binary>"),
          "<id>" + std::string(INLAY_OLD_APP_ID) + "</id></provides>", std::string("<project_license>MIT<"),
          "<releases>\n    <release version=\"" + std::string(INLAY_PROJECT_VERSION) + "\""})
        EXPECT_NE(metainfo.find(part), std::string::npos) << part << "\n" << metainfo;
    // Both speak every language of the game.
    for (GameLanguage lang : TextManager::Languages()) {
        if (lang == GameLanguage::English) continue;
        const std::string code = TextManager::Code(lang);
        for (const char* key : {"GenericName", "Comment", "Keywords"})
            EXPECT_NE(desktop.find("\n" + std::string(key) + "[" + code + "]="), std::string::npos)
                << key << " " << code;
        for (const char* element : {"summary", "developer_name", "p"})
            EXPECT_NE(metainfo.find("<" + std::string(element) + " xml:lang=\"" + code + "\">"),
                      std::string::npos)
                << element << " " << code;
    }

    const fs::path doc = prefix / "share/doc/inlay";
    EXPECT_EQ(ReadText(doc / "copyright"), ReadText(std::string(INLAY_SOURCE_DIR) + "/dist/copyright"));
    EXPECT_EQ(Shell("gzip -dc " + (doc / "changelog.gz").string() + " | head -n 1"),
              "inlay (" + std::string(INLAY_PROJECT_VERSION) + ") unstable; urgency=medium\n");
    if (Shell("command -v readelf").empty()) GTEST_SKIP() << "readelf is not installed";
    EXPECT_TRUE(HasSymbolsOrNotes(INLAY_BINARY));
    EXPECT_FALSE(HasSymbolsOrNotes(prefix / "games/inlay"));
}

// The two Debian packages are the two install components: the program with all beside it, and
// the pack, which carries its own copy of the licence.
TEST(InstallTree, TheProgramAndThePackInstallApart) {
    const struct {
        const char* component;
        std::vector<const char*> present, absent;
    } cases[] = {
        {"program",
         {"games/inlay", "share/man/man6/inlay.6.gz", "share/doc/inlay/copyright", "share/metainfo"},
         {"share/inlay", "share/doc/inlay-data"}},
        {"data",
         {"share/inlay/manifest.txt", "share/doc/inlay-data/copyright", "share/doc/inlay-data/changelog.gz"},
         {"games", "share/applications", "share/icons", "share/doc/inlay"}},
        // The pack's own licence copy is the package's alone: one tree holds one.
        {"",
         {"games/inlay", "share/inlay/manifest.txt", "share/doc/inlay/copyright"},
         {"share/doc/inlay-data"}},
    };
    TempDir tmp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        const fs::path prefix = tmp.path() / (std::string("usr-") + c.component);
        InstallInto(prefix, c.component);
        for (const char* path : c.present) EXPECT_TRUE(fs::exists(prefix / path)) << path;
        for (const char* path : c.absent) EXPECT_FALSE(fs::exists(prefix / path)) << path;
    }
}

TEST(Icon, EverySizeShowsTheSamePictureOnATransparentGround) {
    const std::vector<artgen::Icon> icons = artgen::DrawIcons();
    ASSERT_EQ(icons.size(), std::size(artgen::kIconSizes));
    // The mean colour of the visible pixels, weighted by their alpha.
    auto mean = [](const artgen::Image& image) {
        double sum[4] = {};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.Pixel(x, y);
                for (int k = 0; k < 3; ++k) sum[k] += p[k] * (p[3] / 255.0);
                sum[3] += p[3] / 255.0;
            }
        return std::vector<double>{sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3],
                                   sum[3] / (image.width * image.height)};
    };
    const std::vector<double> largest = mean(icons.back().image);
    for (size_t i = 0; i < icons.size(); ++i) {
        const artgen::Icon& icon = icons[i];
        SCOPED_TRACE(icon.size);
        EXPECT_EQ(icon.size, artgen::kIconSizes[i]);
        ASSERT_EQ(icon.image.width, icon.size);
        ASSERT_EQ(icon.image.height, icon.size);
        EXPECT_EQ(icon.image.Alpha(0, 0), 0);
        EXPECT_EQ(icon.image.Alpha(icon.size - 1, 0), 0);
        EXPECT_EQ(icon.image.Alpha(icon.size / 2, icon.size / 2), 255);
        const std::vector<double> here = mean(icon.image);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(here[k], largest[k], 6.0) << "channel " << k;
        EXPECT_NEAR(here[3], largest[3], 0.05) << "coverage";
    }
}

}  // namespace
}  // namespace inlay
