// The look of a tile body: a base image, a border image and an empty
// background whose pure-white pixels take the under colour of a palette.
// The recoloured background is prepared once per palette object and kept
// for the whole run.
#pragma once

#include <map>
#include <memory>

#include "platform/Texture.h"
#include "sprites/MatPalette.h"

namespace inlay {

class Palette;

class TileMaterial {
  public:
    TileMaterial(SpritePtr _baseSprite, SpritePtr _empty, SpritePtr _border);

    // Prepares the background for `newPalette` unless it already is.
    void AddPalette(const std::shared_ptr<Palette>& newPalette);
    // Null, with "Material doesn't contain prepared palette.", for a palette
    // that was not prepared.
    SpritePtr GetEmptySprite(const std::shared_ptr<Palette>& palette) const;
    const SpritePtr& GetBorderSprite() const { return border; }
    const SpritePtr& GetBaseSprite() const { return baseSprite; }

  private:
    SpritePtr MakeRecolouredEmpty(const Palette& palette) const;

    SpritePtr baseSprite;
    SpritePtr empty;
    SpritePtr border;
    // Keyed by the palette object itself; holding it keeps the key unique.
    std::map<std::shared_ptr<Palette>, MatPalette> matPalettes;
};

}  // namespace inlay
