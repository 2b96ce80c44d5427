/*
 * Turns a Markdown-like list of release notes into release records, then writes those out as XML
 * or as a Debian changelog. ParseNews reads line by line and is strict: the first fault empties
 * the list and leaves a message. A release is checked when the next heading or the end of the text
 * closes it, since only then are its items complete. The two writers do no checks of their own and
 * rely on the date ranges and version form that parsing enforces.
 */
#include "News.h"

#include <cstdio>
#include <sstream>

namespace news {
namespace {

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table directly; ParseNews tests it before calling.
int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// 0 for Sunday (Sakamoto's method).
int Weekday(int year, int month, int day) {
    static const int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as the end of the previous year, so a leap day falls after every
    // date it must not shift. For 2027-01-01 the sum is 2026 + 506 - 20 + 5 + 0 + 1 = 2518, which
    // leaves 5, a Friday.
    if (month < 3) --year;
    return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

// Numbers rather than text, so that 1.10 ranks above 1.9. Each part must be digits, which
// ParseHeading makes sure of.
std::vector<int> VersionParts(const std::string& version) {
    std::vector<int> parts;
    std::istringstream in(version);
    std::string part;
    while (std::getline(in, part, '.')) parts.push_back(std::stoi(part));
    return parts;
}

std::string WithoutBackticks(std::string text) {
    std::erase(text, '`');
    return text;
}

// Works one character at a time, so the ampersands it adds are not escaped again. Quotes stay as
// they are, which suits element text but not attribute values.
std::string EscapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The words of `text` in lines of at most `width` columns, the first one after `first`, the
// others after `rest`; a word longer than a line has one to itself.
std::string Wrap(const std::string& text, const std::string& first, const std::string& rest, size_t width) {
    std::istringstream words(text);
    std::string out, line = first, word;
    bool empty = true;  // no word on `line` yet
    while (words >> word) {
        // The 1 is the space before the word. The test is skipped on a line without words, so an
        // overlong word is placed there instead of wrapping forever.
        if (!empty && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line = rest;
            empty = true;
        }
        line += (empty ? "" : " ") + word;
        empty = false;
    }
    return out + line + "\n";
}

std::string Date(const Release& r) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", r.year, r.month, r.day);
    return text;
}

// "Fri, 01 Jan 2027 00:00:00 +0000"
std::string Rfc2822Date(const Release& r) {
    static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d 00:00:00 +0000",
                  kDays[Weekday(r.year, r.month, r.day)], r.day, kMonths[r.month - 1], r.year);
    return text;
}

// Why `release` cannot follow `newer` in a list kept newest first, or "".
std::string OrderFault(const Release& newer, const Release& release) {
    // Vectors compare part by part, and a shorter one ranks below a longer one it begins: 1.2 is
    // older than 1.2.0. Equality is a fault too, which rejects a version listed twice in a row.
    if (VersionParts(release.version) >= VersionParts(newer.version))
        return "version " + release.version + " is listed after " + newer.version +
               "; the newest version comes first";
    // Zero-padded year-month-day text sorts in date order. Two releases may share a day.
    if (Date(release) > Date(newer))
        return "version " + release.version + " is dated after the newer " + newer.version;
    return "";
}

// "## 1.2.3 (2027-01-01)" read into `r` (its version and date); false for any other line.
bool ParseHeading(const std::string& line, Release& r) {
    // True when `count` digits stand at `at`; a range past the end of the line is false.
    const auto digits = [&](size_t at, size_t count) {
        if (at + count > line.size()) return false;
        for (size_t i = at; i < at + count; ++i) {
            if (line[i] < '0' || line[i] > '9') return false;
        }
        return true;
    };
    size_t at = 3;  // after "## "
    const size_t versionStart = at;
    for (;;) {
        const size_t partStart = at;
        while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
        // An empty part, as in "1..2" or "1.", is refused here.
        if (at == partStart) return false;
        if (at >= line.size() || line[at] != '.') break;
        ++at;
    }
    const std::string version = line.substr(versionStart, at - versionStart);
    // " (YYYY-MM-DD)" and nothing after it.
    if (line.size() != at + 13 || line.compare(at, 2, " (") != 0 || !digits(at + 2, 4) ||
        line[at + 6] != '-' || !digits(at + 7, 2) || line[at + 9] != '-' || !digits(at + 10, 2) ||
        line[at + 12] != ')')
        return false;
    // Only the form of the date is known at this point; ParseNews checks that the day exists.
    r = {version,
         std::stoi(line.substr(at + 2, 4)),
         std::stoi(line.substr(at + 7, 2)),
         std::stoi(line.substr(at + 10, 2)),
         {}};
    return true;
}

}  // namespace

News ParseNews(const std::string& text) {
    News news;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why, bool atLine = true) {
        news.releases.clear();
        news.error = (atLine ? "line " + std::to_string(number) : std::string("at the end")) + ": " + why;
        return news;
    };
    // Checks the last release in the list, so it must run before the next one is pushed. Comparing
    // each release with its predecessor is enough to keep the whole list in order.
    auto closeRelease = [&]() -> std::string {
        if (news.releases.empty()) return "";
        const Release& last = news.releases.back();
        if (last.items.empty()) return "version " + last.version + " has no items";
        return news.releases.size() < 2 ? "" : OrderFault(news.releases[news.releases.size() - 2], last);
    };
    while (std::getline(in, line)) {
        ++number;
        // A carriage return left from a Windows line ending would break the exact length test in
        // ParseHeading.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("## ", 0) == 0) {
            Release r;
            if (!ParseHeading(line, r))
                return fail("a version heading reads \"## 1.2.3 (YYYY-MM-DD)\", not \"" + line + "\"");
            if (const std::string fault = closeRelease(); !fault.empty()) return fail(fault);
            // The month is tested first because DaysInMonth indexes by it.
            if (r.month < 1 || r.month > 12 || r.day < 1 || r.day > DaysInMonth(r.year, r.month))
                return fail("no such date: " + Date(r));
            news.releases.push_back(std::move(r));
        } else if (news.releases.empty() || line.find_first_not_of(' ') == std::string::npos) {
            continue;  // the introduction, or a blank line
        } else if (line.rfind("- ", 0) == 0) {
            news.releases.back().items.push_back(WithoutBackticks(line.substr(2)));
        } else if (line.rfind("  ", 0) == 0 && !news.releases.back().items.empty()) {
            // Joins a wrapped item with one space, whatever its indentation. Blank lines were
            // skipped above, so a first non-space character exists.
            news.releases.back().items.back() +=
                " " + WithoutBackticks(line.substr(line.find_first_not_of(' ')));
        } else {
            return fail("an item starts with \"- \" and continues on lines indented by two spaces: \"" +
                        line + "\"");
        }
    }
    if (news.releases.empty()) return fail("no version heading (\"## 1.2.3 (YYYY-MM-DD)\")", false);
    // No heading follows the last release, so it is closed here.
    if (const std::string fault = closeRelease(); !fault.empty()) return fail(fault, false);
    return news;
}

std::string ReleasesXml(const std::vector<Release>& releases, int indent) {
    const std::string pad(indent, ' ');
    std::string xml = pad + "<releases>\n";
    for (const Release& r : releases) {
        xml += pad + "  <release version=\"" + r.version + "\" date=\"" + Date(r) + "\">\n";
        xml += pad + "    <description>\n" + pad + "      <ul>\n";
        for (const std::string& item : r.items) xml += pad + "        <li>" + EscapeXml(item) + "</li>\n";
        xml += pad + "      </ul>\n" + pad + "    </description>\n" + pad + "  </release>\n";
    }
    return xml + pad + "</releases>\n";
}

std::string DebianChangelog(const std::vector<Release>& releases, const std::string& package,
                            const std::string& maintainer) {
    std::string text;
    for (const Release& r : releases) {
        if (!text.empty()) text += "\n";
        text += package + " (" + r.version + ") unstable; urgency=medium\n\n";
        // Both prefixes are four columns wide, so continued text lines up under the item's first
        // word.
        for (const std::string& item : r.items) text += Wrap(item, "  * ", "    ", 80);
        text += "\n -- " + maintainer + "  " + Rfc2822Date(r) + "\n";
    }
    return text;
}

}  // namespace news
