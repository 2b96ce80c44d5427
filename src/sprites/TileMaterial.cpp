#include "sprites/TileMaterial.h"

// Filled in with material recolouring.

namespace inlay {

TileMaterial::TileMaterial(SpritePtr baseSprite, SpritePtr empty, SpritePtr border)
    : baseSprite_(std::move(baseSprite)), empty_(std::move(empty)), border_(std::move(border)) {}

void TileMaterial::AddPalette(const std::shared_ptr<Palette>&) {}
SpritePtr TileMaterial::GetEmptySprite(const std::shared_ptr<Palette>&) const { return empty_; }

}  // namespace inlay
