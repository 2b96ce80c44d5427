// The colours of a board area's figures and places, with the area-wide tints.
// A palette is identified by the object itself (materials key sprites by it),
// so it is always handled through a shared pointer and never changed after
// start-up.
#pragma once

#include <vector>

#include "platform/Math.h"
#include "sprites/HSVColor.h"

namespace inlay {

class Palette {
  public:
    Palette(const Color& _underColor, const Color& _glowColor, int _innerVolume);

    void Add(const Color& color);
    int Count() const { return static_cast<int>(colors.size()); }

    // Null, with "Index of color is out of range", for an index outside the list.
    const HSVColor* GetHSVColor(int index) const;
    // Uniform over 0..Count()-1; -1, with "Color list is empty.", when empty.
    int GetRandomColorIndex() const;

    const Color& GetUnderColor() const { return underColor; }
    const Color& GetGlow() const { return glowColor; }
    const Color& GetFlareColor() const { return flareColor; }
    bool UsePartColor() const { return usePartColor; }
    int GetInnerVolume() const { return innerVolume; }

  private:
    std::vector<HSVColor> colors;
    Color underColor;
    Color glowColor;
    Color flareColor = Color::White();
    bool usePartColor = false;
    int innerVolume = 0;
};

}  // namespace inlay
