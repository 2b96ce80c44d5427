// The art pack's manifest: which sprite and clip lives in which file, with
// the sprite's size, pixels per unit and pivot.
#pragma once

#include <map>
#include <string>

#include "platform/Math.h"

namespace inlay::content {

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
};

// Parses manifest text; false with a message naming the first bad line.
bool ParseManifest(const std::string& text, PackManifest& out, std::string& error);

}  // namespace inlay::content
