// The look of a tile body, with its empty background recoloured per palette.
#pragma once

#include <memory>

#include "platform/Texture.h"

namespace inlay {

class Palette;

class TileMaterial {
public:
    TileMaterial(SpritePtr baseSprite, SpritePtr empty, SpritePtr border);

    void AddPalette(const std::shared_ptr<Palette>& newPalette);
    SpritePtr GetEmptySprite(const std::shared_ptr<Palette>& palette) const;
    SpritePtr GetBorderSprite() const { return border_; }
    SpritePtr GetBaseSprite() const { return baseSprite_; }

private:
    SpritePtr baseSprite_;
    SpritePtr empty_;
    SpritePtr border_;
};

}  // namespace inlay
