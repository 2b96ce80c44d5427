/*
 * Reads the manifest text line by line into maps of sprites and clips. After the header, each line
 * that isn't blank gives a kind, a name and a file, checked first, and then the numbers of its
 * kind. A line that fails adds a message and parsing goes on, so a true result still calls for a
 * look at the errors. Everything gathers in a local result that is moved to the caller at the end,
 * so a rejected header leaves the caller's manifest untouched.
 */
#include "content/PackManifest.h"

#include <cmath>
#include <sstream>

namespace inlay::content {
namespace {

// A file name inside the pack folder: no directories, no hidden files.
bool SafeFileName(const std::string& f) {
    if (f.empty() || f.size() > 128 || f[0] == '.') return false;
    for (char c : f) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Names follow the file name rules but may hold no dot: "gem_1" passes, "gem.png" does not.
bool SafeName(const std::string& n) {
    return SafeFileName(n) && n.find('.') == std::string::npos;
}

}  // namespace

bool ParseManifest(const std::string& text, PackManifest& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    // getline keeps the '\r' of a Windows line ending; left in place, it would make the header
    // comparison fail.
    auto chomp = [](std::string& l) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
    };
    if (!std::getline(in, line)) line.clear();
    chomp(line);
    if (line != "inlay-pack 1") {
        error = "the first line is not 'inlay-pack 1'";
        return false;
    }
    PackManifest result;
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        chomp(line);
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::istringstream fields(line);
        std::string kind, name, file;
        fields >> kind >> name >> file;
        // Must run after the fields are read, since it marks the name as damaged. An unusable name
        // gets only the message.
        auto bad = [&](const std::string& why) {
            result.errors.push_back("line " + std::to_string(lineNo) + ": " + why);
            if (SafeName(name)) result.damagedNames.insert(name);
        };
        if (!SafeName(name) || !SafeFileName(file)) {
            bad("bad name or file name");
            continue;
        }
        std::string rest;
        if (kind == "sprite") {
            SpriteEntry e;
            e.file = file;
            // The second read has to fail: any word left after the pivot, as in "64 64 100 0.5 0.5
            // x", makes the whole line bad.
            if (!(fields >> e.width >> e.height >> e.pixelsPerUnit >> e.pivot.x >> e.pivot.y) ||
                (fields >> rest)) {
                bad("a sprite needs WIDTH HEIGHT PPU PIVOTX PIVOTY");
                continue;
            }
            if (e.width <= 0 || e.height <= 0 || e.width > kMaxSpriteSide || e.height > kMaxSpriteSide) {
                bad("a sprite's sides are 1 to " + std::to_string(kMaxSpriteSide) + " pixels");
                continue;
            }
            // NaN compares false with both limits, so the range tests alone would let it through.
            if (!std::isfinite(e.pixelsPerUnit) || e.pixelsPerUnit < 0.01f || e.pixelsPerUnit > 100000.0f ||
                !std::isfinite(e.pivot.x) || !std::isfinite(e.pivot.y) || std::fabs(e.pivot.x) > 100.0f ||
                std::fabs(e.pivot.y) > 100.0f) {
                bad("sprite values out of range");
                continue;
            }
            result.sprites[name] = e;
            // A good line clears the mark an earlier bad line left on the same name.
            result.damagedNames.erase(name);
        } else if (kind == "clip") {
            ClipEntry e;
            e.file = file;
            // Read as a number and not as a bool, so that a 2 reaches the range check below and
            // gets its own message.
            int loop = 0;
            if (!(fields >> e.sampleRate >> e.channels >> e.frames >> loop) || (fields >> rest)) {
                bad("a clip needs SAMPLE_RATE CHANNELS FRAMES LOOP");
                continue;
            }
            if (e.sampleRate < 8000 || e.sampleRate > 192000 || e.channels < 1 || e.channels > 2 ||
                e.frames < 0 || (loop != 0 && loop != 1)) {
                bad("clip values out of range");
                continue;
            }
            e.loop = loop == 1;
            result.clips[name] = e;
            result.damagedNames.erase(name);
        } else {
            bad("unknown entry '" + kind + "'");
        }
    }
    out = std::move(result);
    return true;
}

}  // namespace inlay::content
