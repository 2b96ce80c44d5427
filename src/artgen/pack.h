// The whole art and sound pack in memory, its manifest and a contact sheet of its pictures.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "artgen/audio.h"
#include "artgen/font.h"
#include "artgen/image.h"

namespace artgen {

struct SpriteAsset {
    std::string name;  // logical name; the file is name + ".png"
    Image image;
    double ppu = 100;  // pixels per world unit
    double pivotX = 0.5, pivotY = 0.5;
};

struct ClipAsset {
    std::string name;  // the file is name + ".wav"
    Clip clip;
};

struct Pack {
    std::vector<SpriteAsset> sprites;  // sorted by name
    std::vector<ClipAsset> clips;      // sorted by name
};

// The glyph codes of the sprite font: 33..126, 1025, 1040..1103 and the em dash.
std::vector<int> GlyphCodes();

// One asset still to be made. Jobs share no state, so they may run in any order or at once.
struct SpriteJob {
    std::string name;
    double ppu;
    std::function<Image()> draw;
};
struct ClipJob {
    std::string name;
    std::function<Clip()> synth;
    double loudness;  // LUFS the clip is made at
};

// Every job, sorted by name; the font must outlive the jobs.
std::vector<SpriteJob> SpriteJobs(const Font& font);
std::vector<ClipJob> ClipJobs();

// Runs every job in order.
Pack BuildPack(const Font& font);

// "inlay-pack 1", then one line per asset sorted by name.
std::string ManifestText(const Pack& pack);

// A picture shrunk to fit a cell of the contact sheet.
Image SheetThumbnail(const Image& picture);
// Thumbnails (from SheetThumbnail) on a grid, each with its name.
Image ContactSheet(const std::vector<std::string>& names, const std::vector<Image>& thumbnails,
                   const Font& font);

}  // namespace artgen
