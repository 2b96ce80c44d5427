/*
 * Collects colours in order and serves them by index, logging failed lookups and returning null or
 * -1.
 */
#include "sprites/Palette.h"

#include "platform/Log.h"
#include "platform/Random.h"

namespace inlay {

Palette::Palette(const Color& _underColor, const Color& _glowColor, int _innerVolume)
    : underColor(_underColor), glowColor(_glowColor), innerVolume(_innerVolume) {}

void Palette::Add(const Color& color) {
    // Growing the vector can relocate its entries, so pointers obtained earlier from GetHSVColor
    // may dangle after this.
    colors.emplace_back(color);
}

const HSVColor* Palette::GetHSVColor(int index) const {
    if (index < 0 || index >= Count()) {
        Log::Error("Index of color is out of range");
        return nullptr;
    }
    return &colors[static_cast<size_t>(index)];
}

int Palette::GetRandomColorIndex() const {
    if (colors.empty()) {
        Log::Error("Color list is empty.");
        return -1;
    }
    return Random::Range(0, Count());
}

}  // namespace inlay
