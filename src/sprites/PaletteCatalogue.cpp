/*
 * Appends four fixed palettes to the caller's vector, all sharing one under colour and one glow
 * colour. Push order gives each palette its index, so reordering the blocks changes which palette
 * an index means, and a second call appends four more.
 */
#include "sprites/PaletteCatalogue.h"

#include <initializer_list>

namespace inlay {
namespace {

constexpr Color32 kUnderColor{33, 55, 92, 255};
constexpr Color32 kGlowColor{255, 255, 255, 255};

std::shared_ptr<Palette> MakePalette(std::initializer_list<Color32> colors) {
    auto palette = std::make_shared<Palette>(kUnderColor.ToColor(), kGlowColor.ToColor(), 0);
    for (const Color32& c : colors) palette->Add(c.ToColor());
    return palette;
}

}  // namespace

void BaseColorsSetup(std::vector<std::shared_ptr<Palette>>& palettes) {
    // Repeated light greys are separate entries: they weigh random draws.
    palettes.push_back(MakePalette({
        {240, 240, 240},
        {240, 240, 240},
        {255, 217, 127},
        {135, 186, 255},
        {255, 87, 206},
        {76, 230, 120},
    }));
    palettes.push_back(MakePalette({
        {240, 222, 206},
        {240, 225, 182},
        {240, 246, 174},
        {240, 209, 179},
        {124, 144, 255},
        {229, 223, 60},
        {235, 74, 74},
        {235, 150, 88},
        {83, 230, 86},
    }));
    // Three of these nine entries are the same grey, so a uniform draw over the entries gives it
    // one time in three.
    palettes.push_back(MakePalette({
        {240, 240, 240},
        {240, 240, 240},
        {240, 240, 240},
        {239, 155, 114},
        {255, 56, 93},
        {219, 135, 94},
        {243, 170, 140},
        {88, 195, 88},
        {74, 190, 214},
    }));
    // The last two entries pass a fourth component, alpha 245 of 255, so they are slightly
    // translucent.
    palettes.push_back(MakePalette({
        {212, 240, 230},
        {212, 240, 237},
        {212, 234, 240},
        {212, 226, 240},
        {255, 90, 90},
        {254, 204, 80},
        {45, 210, 235},
        {76, 230, 120},
        {175, 110, 250, 245},
        {210, 88, 241, 245},
    }));
}

}  // namespace inlay
