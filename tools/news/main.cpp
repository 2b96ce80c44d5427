// Writes the release notes the build makes from NEWS.md:
//   inlay_news metainfo NEWS VERSION TEMPLATE OUT
//     the AppStream file TEMPLATE with its line "@INLAY_RELEASES@" replaced by the releases;
//   inlay_news changelog NEWS VERSION PACKAGE MAINTAINER OUT
//     the Debian changelog.
// VERSION is the project's: the build stops when NEWS.md's newest entry is another.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "News.h"

namespace {

bool Read(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "inlay_news: %s\n", message.c_str());
    return 1;
}

int Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return out ? 0 : Fail("cannot write " + path);
}

// The template's placeholder line, indentation included, replaced by the releases at its indent.
int WriteMetainfo(const news::News& news, const std::string& templatePath, const std::string& out) {
    std::string text;
    if (!Read(templatePath, text)) return Fail("cannot read " + templatePath);
    const std::string placeholder = "@INLAY_RELEASES@";
    const size_t at = text.find(placeholder);
    if (at == std::string::npos) return Fail(templatePath + " has no line " + placeholder);
    const size_t lineStart = text.rfind('\n', at) + 1;  // npos + 1 is 0: the first line
    const size_t lineEnd = text.find('\n', at);
    const int indent = static_cast<int>(at - lineStart);
    text.replace(lineStart, lineEnd == std::string::npos ? std::string::npos : lineEnd + 1 - lineStart,
                 news::ReleasesXml(news.releases, indent));
    return Write(out, text);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "metainfo" && argc == 6) || (mode == "changelog" && argc == 7)))
        return Fail(
            "usage: inlay_news metainfo NEWS VERSION TEMPLATE OUT\n"
            "       inlay_news changelog NEWS VERSION PACKAGE MAINTAINER OUT");
    const std::string newsPath = argv[2], version = argv[3];
    std::string text;
    if (!Read(newsPath, text)) return Fail("cannot read " + newsPath);
    const news::News news = news::ParseNews(text);
    if (!news.error.empty()) return Fail(newsPath + ", " + news.error);
    if (news.releases.front().version != version)
        return Fail(newsPath + " begins with version " + news.releases.front().version + ", the project is " +
                    version + ": give the new version its entry");
    if (mode == "metainfo") return WriteMetainfo(news, argv[4], argv[5]);
    return Write(argv[6], news::DebianChangelog(news.releases, argv[4], argv[5]));
}
