#include "content/PackManifest.h"

#include <cmath>
#include <sstream>

namespace inlay::content {
namespace {

// A file name inside the pack folder: no directories, no hidden files.
bool SafeFileName(const std::string& f) {
    if (f.empty() || f.size() > 128 || f[0] == '.') return false;
    for (char c : f) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.';
        if (!ok) return false;
    }
    return true;
}

bool SafeName(const std::string& n) { return SafeFileName(n) && n.find('.') == std::string::npos; }

}  // namespace

bool ParseManifest(const std::string& text, PackManifest& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != "inlay-pack 1") {
        error = "the first line is not 'inlay-pack 1'";
        return false;
    }
    PackManifest result;
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string kind, name, file;
        fields >> kind >> name >> file;
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (!SafeName(name) || !SafeFileName(file)) return bad("bad name or file name");
        std::string rest;
        if (kind == "sprite") {
            SpriteEntry e;
            e.file = file;
            if (!(fields >> e.width >> e.height >> e.pixelsPerUnit >> e.pivot.x >> e.pivot.y) || (fields >> rest)) {
                return bad("a sprite needs WIDTH HEIGHT PPU PIVOTX PIVOTY");
            }
            if (e.width <= 0 || e.height <= 0 || e.width > 8192 || e.height > 8192 || !std::isfinite(e.pixelsPerUnit) ||
                e.pixelsPerUnit <= 0.0f || !std::isfinite(e.pivot.x) || !std::isfinite(e.pivot.y)) {
                return bad("sprite values out of range");
            }
            result.sprites[name] = e;
        } else if (kind == "clip") {
            ClipEntry e;
            e.file = file;
            int loop = 0;
            if (!(fields >> e.sampleRate >> e.channels >> e.frames >> loop) || (fields >> rest)) {
                return bad("a clip needs SAMPLE_RATE CHANNELS FRAMES LOOP");
            }
            if (e.sampleRate < 8000 || e.sampleRate > 192000 || e.channels < 1 || e.channels > 2 || e.frames < 0 ||
                (loop != 0 && loop != 1)) {
                return bad("clip values out of range");
            }
            e.loop = loop == 1;
            result.clips[name] = e;
        } else {
            return bad("unknown entry '" + kind + "'");
        }
    }
    out = std::move(result);
    return true;
}

}  // namespace inlay::content
