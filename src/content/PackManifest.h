// The art pack's manifest: which sprite and clip lives in which file, with
// the sprite's size, pixels per unit and pivot.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace inlay::content {

// The longest side a manifest may claim for a picture: twice the widest the
// game draws today (the 1000-pixel title), so that a damaged manifest cannot
// make the loader allocate more than 16 MB for one picture.
inline constexpr int kMaxSpriteSide = 2048;

struct SpriteEntry {
    std::string file;
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
};

struct ClipEntry {
    std::string file;
    int sampleRate = 44100;
    int channels = 1;
    long frames = 0;
    bool loop = false;
};

struct PackManifest {
    std::map<std::string, SpriteEntry> sprites;
    std::map<std::string, ClipEntry> clips;
    // One message per bad line ("line N: why"); a bad line costs only its own entry.
    std::vector<std::string> errors;
    // The names of bad lines whose name could be read: their files are
    // placeholders, already reported by `errors`.
    std::set<std::string> damagedNames;
};

// Parses manifest text: false with a message when its first line is not
// "inlay-pack 1" (a manifest of another kind); otherwise true, with every
// good line read and every bad one in `out.errors`.
bool ParseManifest(const std::string& text, PackManifest& out, std::string& error);

}  // namespace inlay::content
