// The release history in NEWS.md, read into the software centre's releases and the Debian
// changelog, and the faults in it that stop the build.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "News.h"
#include "ShellRun.h"

namespace news {
namespace {

namespace fs = std::filesystem;

// Parses small NEWS.md texts with ParseNews and compares the releases, or the error, with what is
// expected. The releases then go through ReleasesXml and DebianChangelog, whose output is checked
// against exact text, weekdays and line widths. The last test runs the real program through a
// shell on files in a temporary folder and uses the same functions to work out what it should have
// written. A parse gives either releases or an error that says where the fault was noticed, so the
// tests check the error before they use the releases.
const char* const kNews =
    "# News\n"
    "\n"
    "Free text before the first version is not a release.\n"
    "- nor is this line.\n"
    "\n"
    "## 1.10.0 (2024-02-29)\n"
    "\n"
    "- Springs & rows <faster>, `--autoplay` steadier.\n"
    "- A change told over\n"
    "  two lines.\r\n"
    "## 1.9.2 (1999-12-31)\n"
    "- The first one.\n";

// The sample holds the awkward cases together: an item before the first heading is dropped,
// backticks disappear, an indented line joins its item with one space, a CRLF leaves no trace, and
// a heading may follow an item without a blank line.
TEST(News, AReleaseIsItsHeadingAndItsItemsInPlainText) {
    const News news = ParseNews(kNews);
    ASSERT_EQ(news.error, "");
    ASSERT_EQ(news.releases.size(), 2u);
    const Release& newest = news.releases[0];
    EXPECT_EQ(newest.version, "1.10.0");
    // The three date fields are folded into one number so that one comparison covers them: 2024 *
    // 10000 + 2 * 100 + 29 = 20240229.
    EXPECT_EQ(newest.year * 10000 + newest.month * 100 + newest.day, 20240229);
    EXPECT_EQ(newest.items, (std::vector<std::string>{"Springs & rows <faster>, --autoplay steadier.",
                                                      "A change told over two lines."}));
    EXPECT_EQ(news.releases[1].items, std::vector<std::string>{"The first one."});

    // The second argument is the indent of the outermost tag; the tags inside it go two spaces
    // deeper each. The item's &, < and > are escaped here, while the changelog below keeps them as
    // they are.
    EXPECT_EQ(ReleasesXml(news.releases, 2),
              "  <releases>\n"
              "    <release version=\"1.10.0\" date=\"2024-02-29\">\n"
              "      <description>\n"
              "        <ul>\n"
              "          <li>Springs &amp; rows &lt;faster&gt;, --autoplay steadier.</li>\n"
              "          <li>A change told over two lines.</li>\n"
              "        </ul>\n"
              "      </description>\n"
              "    </release>\n"
              "    <release version=\"1.9.2\" date=\"1999-12-31\">\n"
              "      <description>\n"
              "        <ul>\n"
              "          <li>The first one.</li>\n"
              "        </ul>\n"
              "      </description>\n"
              "    </release>\n"
              "  </releases>\n");
    EXPECT_EQ(DebianChangelog(news.releases, "inlay", "A <a@example.org>"),
              "inlay (1.10.0) unstable; urgency=medium\n"
              "\n"
              "  * Springs & rows <faster>, --autoplay steadier.\n"
              "  * A change told over two lines.\n"
              "\n"
              " -- A <a@example.org>  Thu, 29 Feb 2024 00:00:00 +0000\n"
              "\n"
              "inlay (1.9.2) unstable; urgency=medium\n"
              "\n"
              "  * The first one.\n"
              "\n"
              " -- A <a@example.org>  Fri, 31 Dec 1999 00:00:00 +0000\n");
}

// The changelog's date line names the weekday itself, in January and February too.
TEST(News, TheChangelogDatesCarryTheirWeekdays) {
    // The dates surround the leap day rules. 2000 is a leap year, so 29 February is a Tuesday and
    // 1 March a Wednesday; 2100 is not, and counting a 29 February there would turn its Monday
    // into a Tuesday.
    const struct {
        const char* date;
        const char* expected;
    } cases[] = {
        {"2027-01-01", "Fri, 01 Jan 2027"}, {"2026-12-24", "Thu, 24 Dec 2026"},
        {"2000-02-29", "Tue, 29 Feb 2000"}, {"2000-03-01", "Wed, 01 Mar 2000"},
        {"2100-03-01", "Mon, 01 Mar 2100"}, {"2023-10-15", "Sun, 15 Oct 2023"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const News news = ParseNews(std::string("## 1.0 (") + c.date + ")\n- x\n");
        ASSERT_EQ(news.error, "");
        EXPECT_NE(DebianChangelog(news.releases, "p", "m").find(std::string(c.expected) + " 00:00:00"),
                  std::string::npos)
            << DebianChangelog(news.releases, "p", "m");
    }
}

TEST(News, ChangelogItemsWrapAtEightyColumnsWithoutLosingAWord) {
    std::string item;
    for (int i = 0; i < 40; ++i) item += "word" + std::to_string(i) + " ";
    // At 95 characters this word cannot fit an 80 column line. It has to come out in one piece, so
    // the line that holds it is excused from the width check.
    const std::string unbroken(95, 'x');
    const News news = ParseNews("## 1.0 (2020-01-01)\n- " + item + "\n- " + unbroken + " end\n");
    ASSERT_EQ(news.error, "");
    std::istringstream lines(DebianChangelog(news.releases, "p", "m"));
    std::string line, words;
    while (std::getline(lines, line)) {
        // Item lines start with two spaces. The heading starts with the package name and the date
        // line with one space and a dash, so both are passed over.
        if (line.rfind("  ", 0) != 0) continue;  // the heading and date lines
        if (line.find(unbroken) == std::string::npos) {
            EXPECT_LE(line.size(), 80u) << line;
        }
        // The first four characters are either the bullet or the indent of a continued line. The
        // space added back stands for the one at which the text was wrapped, so the joined words
        // must equal the input.
        words += line.substr(4) + " ";
    }
    EXPECT_EQ(words, item + unbroken + " end ");
}

TEST(News, AFaultNamesItsLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"## 1.0\n- x\n", "line 1: a version heading reads \"## 1.2.3 (YYYY-MM-DD)\", not \"## 1.0\""},
        {"## v1.0 (2020-01-01)\n- x\n", "line 1: a version heading"},
        {"## 1.0 (2021-02-29)\n- x\n", "line 1: no such date: 2021-02-29"},
        {"## 1.0 (2021-13-01)\n- x\n", "line 1: no such date: 2021-13-01"},
        {"## 1.0 (2021-01-01)\n\nplain text\n", "line 3: an item starts with \"- \""},
        {"## 1.0 (2021-01-01)\n  indented first\n", "line 2: an item starts with \"- \""},
        {"## 1.1 (2021-01-01)\n\n## 1.0 (2020-01-01)\n- x\n", "line 3: version 1.1 has no items"},
        {"## 1.0 (2021-01-01)\n- x\n## 1.0 (2021-01-01)\n- y\n",
         "at the end: version 1.0 is listed after 1.0; the newest version comes first"},
        {"## 1.9 (2021-01-01)\n- x\n## 1.10 (2020-01-01)\n- y\n",
         "at the end: version 1.10 is listed after 1.9"},
        {"## 2.0 (2021-01-01)\n- x\n## 1.0 (2022-01-01)\n- y\n## 0.1 (2019-01-01)\n- z\n",
         "line 5: version 1.0 is dated after the newer 2.0"},
        {"# News\n\nNothing yet.\n", "at the end: no version heading"},
        {"## 1.0 (2021-01-01)\n", "at the end: version 1.0 has no items"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const News news = ParseNews(c.text);
        // Just the start of the message is compared, as long as the expected text, so a case may
        // leave out the rest of the wording.
        EXPECT_EQ(news.error.substr(0, std::string(c.error).size()), c.error) << news.error;
        EXPECT_TRUE(news.releases.empty());
    }
}

// The program the build runs: the releases go in at the template's line and indent, and a
// NEWS.md whose newest version is not the project's stops it.
TEST(News, TheBuildsToolFillsTheTemplateOnlyForTheProjectsVersion) {
    // The process id keeps two test runs on one machine out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("inlay_news_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "NEWS.md") << "## 1.0 (2021-01-01)\n- x\n";
    std::ofstream(dir / "in.xml") << "<c>\n    @INLAY_RELEASES@\n</c>\n";
    const std::string run = std::string(INLAY_NEWS_TOOL) + " metainfo " + (dir / "NEWS.md").string();
    const std::string files = " " + (dir / "in.xml").string() + " " + (dir / "out.xml").string() + " 2>&1";
    int code = -1;
    // The command ends in 2>&1, so an empty result means that nothing was printed to the error
    // output either.
    EXPECT_EQ(inlay::testing::Shell(run + " 1.0" + files, &code), "");
    EXPECT_EQ(code, 0);
    std::ifstream out(dir / "out.xml");
    std::stringstream written;
    written << out.rdbuf();
    // The placeholder stands four spaces in, which becomes the indent of 4 here. Its whole line is
    // replaced, line end included, because the releases bring their own.
    EXPECT_EQ(written.str(),
              "<c>\n" + ReleasesXml(ParseNews("## 1.0 (2021-01-01)\n- x\n").releases, 4) + "</c>\n");

    const std::string refused = inlay::testing::Shell(run + " 1.1" + files, &code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(refused.find("begins with version 1.0, the project is 1.1"), std::string::npos) << refused;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace news
