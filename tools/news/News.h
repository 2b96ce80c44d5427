// The game's release history, kept once in NEWS.md and turned into the software centre's
// release notes and the Debian package's changelog.
//
// NEWS.md: free text, then one section per version, newest first:
//   ## 0.2.0 (2027-01-01)
//
//   - One change, in plain words; `code` loses its backticks.
//     A continuation line is indented by two spaces.
#pragma once

#include <string>
#include <vector>

namespace news {

struct Release {
    std::string version;  // digits and dots, "0.2.0"
    int year = 0, month = 0, day = 0;
    std::vector<std::string> items;  // plain text, one paragraph each
};

struct News {
    std::vector<Release> releases;  // newest first
    std::string error;              // "line 12: ..." for the first fault, empty when read whole
};

News ParseNews(const std::string& text);

// The <releases> element of an AppStream file, each line indented by `indent` spaces.
std::string ReleasesXml(const std::vector<Release>& releases, int indent);

// A Debian changelog with one entry per release, its items wrapped at 80 columns.
std::string DebianChangelog(const std::vector<Release>& releases, const std::string& package,
                            const std::string& maintainer);

}  // namespace news
